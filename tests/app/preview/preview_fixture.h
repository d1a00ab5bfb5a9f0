#pragma once

// The preview tests' own small Korvalin.dat, the window started on it with a
// player that watches Temp.mid; the user's actions go through the window's driver.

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
#include "main_window_driver.h"
#include "modal_answers.h"
#include "sound_editor_driver.h"
#include "songdata/data_file_writer.h"
#include "temp_dir.h"

namespace korvalin::test {

// Rows of the preview content's by-number lists; the key of each song is its row + 1.
namespace previewEgNr {
inline constexpr int kEg001 = 0;  // with breath marks and an accompaniment
inline constexpr int kEg023 = 1;  // without accompaniment: BegleitungEnde is 1
inline constexpr int kEg316 = 2;
}  // namespace previewEgNr
namespace previewKgNr {
inline constexpr int kKg218 = 0;
}

inline const std::string kPreviewCaptionEg001 = "EG 001  Macht hoch die Tür";
inline const std::string kPreviewCaptionEg023 = "EG 023  Gelobet seist du, Jesu Christ";
inline const std::string kPreviewCaptionEg316 = "EG 316  Lobe den Herren";
inline const std::string kPreviewCaptionKg218 = "KG 218  Großer Gott, wir loben dich";

DataFileContent previewTestContent();

// Equal bytes; otherwise the sizes and the first offset where they differ.
::testing::AssertionResult sameBytes(const ByteString& actual, const ByteString& expected);

// The song of a row of the EG by-number list, opened as the window opens it.
SongModel openedEgSong(int row, const std::string& caption);

class PreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ProgramPaths paths() const { return ProgramPaths::inFolder(dir_.path()); }
  std::filesystem::path previewFile() const { return paths().previewFile; }
  // Starts the program in the test folder and shows the window; no song is open.
  pfGesangbuch& start();
  pfGesangbuch& window() { return *window_; }

  MainWindowDriver ui() { return MainWindowDriver(*window_); }

  // Opens EG 001 with the transposition at +2, the speed 3 below its default and
  // "Trompete" as sound; returns the settings a build must use then.
  BuildSettings openEg001WithChangedSettings();

  ByteString previewBytes() const;
  // The player's calls: "stop", and "start Temp.mid" (or "start " and another path).
  std::vector<std::string> playerCalls() const;

  TempDir dir_;
  FileWatchingPlayer player_{dir_.file("Temp.mid")};
  std::unique_ptr<pfGesangbuch> window_;
};

}  // namespace korvalin::test
