#pragma once

// The preview tests' own small Korvalin.dat, the window started on it with a
// player that watches Temp.mid, and the user's clicks on the songs page.

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/sound_editor/sound_editor.h"
#include "file_watching_player.h"
#include "midi/midi_builder.h"
#include "modal_answers.h"
#include "songdata/data_file_writer.h"
#include "temp_dir.h"

class QTreeWidget;

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace korvalin::test {

// Rows of the by-number lists; the key of each song is its row + 1.
namespace eg123 {
inline constexpr int kEg001 = 0;  // with breath marks and an accompaniment
inline constexpr int kEg023 = 1;  // without accompaniment: BegleitungEnde is 1
inline constexpr int kEg316 = 2;
}  // namespace eg123
namespace kg123 {
inline constexpr int kKg218 = 0;
}

inline const std::string kCaptionEg001 = "EG 001  Macht hoch die Tür";
inline const std::string kCaptionEg023 = "EG 023  Gelobet seist du, Jesu Christ";
inline const std::string kCaptionEg316 = "EG 316  Lobe den Herren";
inline const std::string kCaptionKg218 = "KG 218  Großer Gott, wir loben dich";

DataFileContent previewTestContent();

// Equal bytes; otherwise the sizes and the first offset where they differ.
::testing::AssertionResult sameBytes(const ByteString& actual, const ByteString& expected);

// The song of a row of the EG by-number list, opened as the window opens it.
SongModel openedEgSong(int row, const std::string& caption);

// The sound editor as its user works it. Controls that come in pairs carry the property "index".
void chooseInstrument(GesangbuchSoundBearbeiten& editor, int side, int group, int row);
// Home, then the right arrow key until the volume is reached.
void chooseVolume(GesangbuchSoundBearbeiten& editor, int volume);
void clickEditorButton(GesangbuchSoundBearbeiten& editor, const char* name, int index = -1);

class PreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ProgramPaths paths() const { return ProgramPaths::inFolder(dir_.path()); }
  std::filesystem::path previewFile() const { return paths().previewFile; }
  // Starts the program in the test folder and shows the window; no song is open.
  pfGesangbuch& start();
  pfGesangbuch& window() { return *window_; }

  // The user's actions.
  void showPage(int page);
  void clickSong(const char* listName, int row);
  void chooseHymnal(int index);
  void clickStart(int index);
  void clickStop();
  void clickSave();
  void clickSoundCommand(const char* key);
  void clickSound(const QString& melody);
  // Presses an arrow key `times` times on a slider of the songs page.
  void pressOnSlider(const char* name, Qt::Key key, int times);
  // Opens EG 001 with the transposition at +2, the speed 3 below its default and
  // "Trompete" as sound; returns the settings a build must use then.
  BuildSettings openEg001WithChangedSettings();

  // The sound list: the selected row's melody column and its tag.
  QTreeWidget* soundList();
  QString selectedSoundRow();
  int selectedSoundTag();

  ByteString previewBytes() const;
  // The player's calls: "stop", and "start Temp.mid" (or "start " and another path).
  std::vector<std::string> playerCalls() const;

  TempDir dir_;
  FileWatchingPlayer player_{dir_.file("Temp.mid")};
  std::unique_ptr<pfGesangbuch> window_;
};

}  // namespace korvalin::test
