#pragma once

// The main window as its user works it: its pages, the hymnal choice, the sort
// tabs, the song and sound lists, the buttons and sliders of the songs page.

#include <QString>
#include <memory>

#include "app/main_window.h"
#include "user_actions.h"

class QListWidget;
class QTreeWidget;

namespace korvalin {
class PreviewPlayer;
struct ProgramPaths;
}  // namespace korvalin

namespace korvalin::test {

// The window's pages, in the order of its page tabs.
enum class Page { Hymnal = 1, Songs = 2, Info = 3, Help = 4 };

// The song lists by object name.
inline constexpr const char* kSongListNames[] = {"ListeEg123", "ListeEgAz", "ListeKg123", "ListeKgAz"};

// Starts the program on `paths` as its main does and shows the window; nothing
// (and a failed test) when it does not start or is not shown.
// The audio library's writer, as the program hands it to the window.
const AudioFileWriter& audioWriter();

std::unique_ptr<pfGesangbuch> startShownWindow(const ProgramPaths& paths, PreviewPlayer& player);

class MainWindowDriver {
 public:
  explicit MainWindowDriver(pfGesangbuch& window) : window_(window) {}

  pfGesangbuch& window() const { return window_; }
  template <typename T>
  T* control(const char* name, int index = -1) const {
    return korvalin::test::control<T>(window_, name, index);
  }

  // Clicks the page's tab.
  void showPage(int page);
  void showPage(Page page) { showPage(static_cast<int>(page)); }
  // Shows the first page and clicks the hymnal's option (0 EG, 1 KG).
  void chooseHymnal(int index);
  // Shows the songs page and clicks sort tab 1 (by number) or 2 (A-Z).
  void chooseSortTab(int tab, Qt::MouseButton button = Qt::LeftButton);

  QListWidget* songList(const char* name) const;
  // The song list that is not hidden; nullptr unless exactly one is shown.
  QListWidget* visibleSongList() const;
  // The names of the song lists that are not hidden, separated by blanks.
  QString visibleSongListNames() const;
  // Shows the songs page and clicks the row of the named list.
  void clickSong(const char* listName, int row);

  QTreeWidget* soundList() const;
  // Shows the songs page and clicks the sound list's row of that melody instrument.
  void clickSound(const QString& melody);
  // The highlighted sound row: its melody column, or empty; its sound number, or 0.
  QString highlightedSoundName() const;
  int highlightedSound() const;

  // Shows the songs page and clicks the button of the action `actionName` on the toolbar.
  void clickToolbarButton(const char* toolbarName, const char* actionName);
  // The sound commands of the songs page's side toolbar: "Neu", "Bearbeiten", "Löschen" (by object name).
  void clickSoundCommand(const char* actionName) { clickToolbarButton("Toolbar2", actionName); }
  // Shows the songs page and clicks a preview button (0 melody, 1 accompaniment, 2 both),
  // the stop button or the save button.
  void clickStart(int index);
  void clickStop();
  void clickSave();
  // Shows the songs page and presses `key` `times` times on the named slider.
  void pressOnSlider(const char* name, Qt::Key key, int times);

 private:
  pfGesangbuch& window_;
};

}  // namespace korvalin::test
