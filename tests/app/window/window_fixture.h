#pragma once

// The window tests' own small Korvalin.dat and the user's actions on the window:
// clicks on tabs, buttons and list rows, pointer moves, the tooltip that shows.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <ostream>

#include "app/main_window.h"
#include "playback/preview_player.h"
#include "songdata/data_file_writer.h"
#include "temp_dir.h"

class QPushButton;
class QSlider;
class QTabBar;
class QTextEdit;
class QTreeWidget;
class QWidget;

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace korvalin::test {

// The rows of the fixture's song lists. Keys: EG 001 is 1, EG 036 is 2, EG 316 is 3,
// EG 321 is 4; KG 218 is 1, KG 405 is 2; headings have key 0.
namespace eg123 {
inline constexpr int kAdvent = 0, kEg001 = 1, kEg036 = 2, kLobUndDank = 3, kEg316 = 4, kEg321 = 5;
}
namespace egAz {
inline constexpr int kAbisZ = 0, kEg036 = 1, kEg316 = 2, kEg001 = 3, kEg321 = 4;
}
namespace kg123 {
inline constexpr int kKg218 = 0, kKg405 = 1;
}
namespace kgAz {
inline constexpr int kKg218 = 0, kKg405 = 1;
}

// Captions of the open song and the default speed of each fixture song.
inline const QString kCaptionEg001 = QStringLiteral("EG 001  Macht hoch die Tür");
inline const QString kCaptionEg036 = QStringLiteral("EG 036  Fröhlich soll mein Herze springen");
inline const QString kCaptionEg316 = QStringLiteral("EG 316  Lobe den Herren, den mächtigen König der Ehren");
inline const QString kCaptionEg321 = QStringLiteral("EG 321  Nun danket alle Gott");
inline const QString kCaptionKg218 = QStringLiteral("KG 218  Großer Gott, wir loben dich");
inline const QString kCaptionKg405 = QStringLiteral("KG 405  Nun danket alle Gott");

// EG: one song with breath marks in the melody, one without (but with a stored
// breath length), one with marks only in the accompaniment, one of speed 100;
// KG: two songs. Help text with a web address; information text with a preamble,
// three topics and the three link texts.
DataFileContent windowTestContent();

inline const QString kTitleEg = QStringLiteral(" Korvalin  [Evangelisches Gesangbuch]");
inline const QString kTitleKg = QStringLiteral(" Korvalin  [Katholisches Gesangbuch 'Gotteslob']");

// Looks a widget up by object name; the test fails when it is missing.
template <typename T>
T* findWidget(const QObject& root, const char* name) {
  T* found = root.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << "no widget " << name;
  return found;
}
// A member of a control array (object name and property "index").
template <typename T>
T* findIndexed(const QObject& root, const char* name, int index) {
  for (T* candidate : root.findChildren<T*>(QString::fromLatin1(name)))
    if (candidate->property("index").toInt() == index) return candidate;
  ADD_FAILURE() << "no widget " << name << " index " << index;
  return nullptr;
}

// Pointer moves and clicks as the window system delivers them.
void hover(QWidget* widget, const QPoint& pos);
void clickRow(QListWidget* list, int row);
void clickTab(QTabBar* bar, int tab, Qt::MouseButton button = Qt::LeftButton);
// The tooltip a user sees after resting the pointer at `pos`; empty when none shows.
QString shownToolTip(QWidget* widget, const QPoint& pos);
// The selected row of a list, -1 when none is selected.
int selectedRow(const QListWidget* list);

// Answers the first modal message box that appears, as the user does with its
// button, and keeps what it showed.
class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer();
  bool shown = false;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text;  // line breaks as "\n"

 private:
  QTimer poll_;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ProgramPaths paths() const { return ProgramPaths::inFolder(dir_.path()); }
  // Starts the program in the test folder and shows the window.
  pfGesangbuch& start();
  // Closes the window as the user does (the settings file is written) and starts anew.
  pfGesangbuch& restart();
  pfGesangbuch& window() { return *window_; }

  QListWidget* list(const char* name) { return findWidget<QListWidget>(*window_, name); }
  // The one song list that is not hidden.
  QString visibleListName();
  void showPage(int page);
  void chooseHymnal(int index);
  void chooseSortTab(int tab, Qt::MouseButton button = Qt::LeftButton);
  // Shows the songs page and clicks the row of the named list.
  void clickSong(const char* listName, int row);
  // Shows the songs page and clicks the sound list's row of that melody instrument.
  void clickSound(const QString& melody);
  QString openCaption() const { return QString::fromStdString(window_->song().LiedBezeichnung); }

  TempDir dir_;
  RecordingPlayer player_;
  std::unique_ptr<pfGesangbuch> window_;
};

}  // namespace korvalin::test
