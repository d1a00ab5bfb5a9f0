#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>
#include <array>

#include "app/program_paths.h"
#include "session/session.h"

class QAction;
class QKeyEvent;
class QFrame;
class QLabel;
class QMenu;
class QTabBar;

namespace korvalin {

class HelpPage;
class HymnalPage;
class InfoPage;
class SongsPage;

// The main window: the title band, the page tabs and the four pages (hymnal
// choice, songs, information, help), the edit pop-up menu, start-up and
// shut-down. What the window does is decided by its session.
class pfGesangbuch : public QWidget {
  Q_OBJECT

 public:
  pfGesangbuch(ProgramPaths paths, Catalogue catalogue, PreviewPlayer& player, const AudioFileWriter& audioWriter,
               QWidget* parent = nullptr);
  ~pfGesangbuch() override;

  // Start-up after the catalogue was read: lists, pages, texts, settings file.
  void load();
  // Stops playback and writes the settings file, at every request: a logout
  // that asked for it may be cancelled, and the window closed later.
  void shutDown();
  // Shows page `ind` (1 to 4).
  void xRegisterEinrichten(int ind);

  Session& session() { return session_; }
  const SongModel& song() const { return session_.song(); }
  const SoundTable& sounds() const { return session_.sounds(); }
  Hymnal gesangbuch() const { return session_.hymnal(); }
  int sortierung() const { return static_cast<int>(session_.sortOrder()); }
  int aktivesRegister() const { return aktivesRegister_; }
  BuildSettings buildSettings() const { return session_.buildSettings(); }
  const QStringList& infoThemen() const;
  QString infoLink() const;
  QTextEdit* aktivesTextfeld() const { return aktivesTextfeld_; }

  // Start-up time, for the log line at the first show.
  void setStartupTimer(const QElapsedTimer& timer) { startupTimer_ = timer; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildTitleAndTabs();
  void buildEditMenu();
  void buildKeys();
  // Ctrl+1 to Ctrl+4 and Ctrl+Tab: the page's tab, and the focus on the page.
  void showPageByKey(int page);
  bool textBoxKey(QTextEdit* box, const QKeyEvent& key);
  void layoutWindow();
  void sessionChanged(unsigned changes);
  std::array<QTextEdit*, 6> textBoxes() const;

  // The edit pop-up menu of the text boxes.
  void textBoxPressed(QTextEdit* box, Qt::MouseButton button, const QPoint& globalPos);
  void updateEditMenu();
  void copySelection();
  void selectAll();

  ProgramPaths paths_;
  Session session_;
  int aktivesRegister_ = 0;
  int twipsPerPixel_ = 15;
  bool firstShowLogged_ = false;
  QElapsedTimer startupTimer_;

  QLabel* BezTitel_ = nullptr;
  QLabel* AnzeigeTitel_ = nullptr;
  QFrame* Bez3D_ = nullptr;
  QTabBar* TabStrip1_ = nullptr;
  QFrame* tabClient_ = nullptr;
  HymnalPage* hymnalPage_ = nullptr;
  SongsPage* songsPage_ = nullptr;
  InfoPage* infoPage_ = nullptr;
  HelpPage* helpPage_ = nullptr;
  QMenu* mnuBearbeiten_ = nullptr;
  QAction* mnuKopieren_ = nullptr;
  QAction* mnuAllesMarkieren_ = nullptr;
  QPointer<QTextEdit> aktivesTextfeld_;
};

}  // namespace korvalin
