#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "midi/midi_builder.h"
#include "songdata/song_model.h"

namespace korvalin::test {

inline const std::filesystem::path kTestSoundFont = KORVALIN_TEST_SOUNDFONT;

// A little hymn line: eight melody notes of a quarter each over two chords of
// a whole note, no ties or breath pauses: 32 sixteenths.
SongModel littleSong();
inline constexpr int kLittleSongSixteenths = 32;

// The seconds `sixteenths` last at `speed` quarter notes per minute.
double secondsOf(int sixteenths, int speed);

// Builds the image of `song` with the core and writes it to `path`.
void writeImage(const SongModel& song, const BuildSettings& settings, MidiArt art, const std::filesystem::path& path);

// Everything written to the process's stderr while it lives.
class StderrCapture {
 public:
  StderrCapture();
  ~StderrCapture();
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Stops capturing and returns what was written.
  std::string finish();

 private:
  int savedFd_ = -1;
  std::FILE* file_ = nullptr;
};

}  // namespace korvalin::test
