#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "cli.h"
#include "midi/midi_builder.h"
#include "songdata/data_file_writer.h"
#include "songdata/song_model.h"
#include "temp_dir.h"

namespace korvalin::test {

// The data file of the command-line tests.
//   EG by number: a heading (key 0), EG 1 (key 1, speed 96, breath pause 4 with
//   marks), EG 36 marked " *" (key 2, no breath marks), EG 362 whose title holds
//   a "/" (key 3), and EG 36 again under another text (key 2 once more).
//   KG: GL 392 (key 1) and GL 999 (key 2), whose chord 80 cannot be built.
DataFileContent cliTestContent();

struct CliRun {
  int code = -1;
  std::string out;
  std::string err;
};

// A temporary folder holding Korvalin.dat made from cliTestContent(); the
// tool runs with it as its default data file and the folder as current folder.
class CliTest {
 public:
  CliTest();

  CliRun run(const std::vector<std::string>& args, bool stderrIsTerminal = false) const;

  const std::filesystem::path& folder() const { return dir_.path(); }
  const std::filesystem::path& dataFile() const { return dataFile_; }
  const DataFileContent& content() const { return content_; }
  // The SoundFonts audio files are rendered with; empty: the system's.
  void setSoundFonts(std::vector<std::filesystem::path> fonts) { soundFonts_ = std::move(fonts); }

  // The song with `key` opened under `caption`, as the tool opens it.
  SongModel openSong(Hymnal hymnal, int key, const std::string& caption) const;

 private:
  TempDir dir_;
  DataFileContent content_;
  std::filesystem::path dataFile_;
  std::vector<std::filesystem::path> soundFonts_;
};

// The image that a preview of `song` with these settings builds.
ByteString expectedImage(const SongModel& song, const BuildSettings& settings, MidiArt art);

std::vector<std::string> filesIn(const std::filesystem::path& folder);

}  // namespace korvalin::test
