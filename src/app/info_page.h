#pragma once

#include <QString>
#include <QStringList>

#include "app/page_frame.h"
#include "app/program_paths.h"

class QListWidget;
class QTextEdit;

namespace korvalin {

struct Catalogue;

// Page 3: the information topics and the text of the chosen one, whose links
// open the maker's pages or a new e-mail.
class InfoPage : public PageFrame {
 public:
  InfoPage(int twipsPerPixel, ProgramPaths paths, QWidget* parent);
  void loadTopics(const Catalogue& catalogue);
  void layoutPage(int pageWidth, int pageHeight);
  QTextEdit* text() const { return RtfInfo_; }
  const QStringList& infoThemen() const { return infoThemen_; }
  QString infoLink() const { return infoLink_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showTopic(int row);
  void markLinks();
  void detectLink(const QPoint& viewportPos);
  void openLink();
  void openLink(const QString& key);
  void describeChosenLink();

  QListWidget* ListeInfo_ = nullptr;
  QTextEdit* RtfInfo_ = nullptr;
  QStringList infoThemen_;
  QString infoLink_;
  ProgramPaths paths_;
};

}  // namespace korvalin
