#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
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

// Sound the preview's synthesizer rendered into memory.
struct RenderedAudio {
  std::vector<float> samples;  // stereo, interleaved: left, right, left, ...
  int sampleRate = 0;
  std::size_t songFrames = 0;  // frames until the end of the file; then the last notes fade

  std::size_t frames() const { return samples.size() / 2; }
  double seconds(std::size_t frameCount) const { return static_cast<double>(frameCount) / sampleRate; }
};

// Plays a MIDI file on the preview's synthesizer without a sound card, from its
// beginning to its end and the fading of its last notes (at most `tailSeconds`).
// Stops after `maxSeconds` in any case. Nothing when the SoundFont does not load
// or the file cannot be read.
std::optional<RenderedAudio> renderMidiFile(const std::filesystem::path& file, const std::filesystem::path& soundFont,
                                            double tailSeconds = 3.0, double maxSeconds = 1200.0);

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
