#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "audio/pcm_audio.h"
#include "midi/midi_builder.h"
#include "songdata/song_model.h"

namespace korvalin::test {

// The small SoundFont: for every test whose result does not depend on the font.
inline const std::filesystem::path kSmallSoundFont = KORVALIN_TEST_SOUNDFONT;

// How the phrases of a test song end.
enum class PhraseEnding {
  BreathMark,  // the last note of each phrase carries a breath mark
  Rest,        // an eighth rest follows each phrase (melody and accompaniment)
};

// A song of `phrases` phrases of `quarters` quarter notes each, the melody
// stepping through a scale over one C major or G major chord per quarter.
SongModel phraseSong(int phrases, int quarters, PhraseEnding ending);

// Where the phrases of phraseSong() end, in seconds from its first note, with
// the breath pause `breathSlider` (0 to 10) and `speed`. Worked out from the
// song's layout, not by the program: a quarter lasts 60 / speed seconds, a
// breath pause takes 6 ticks of 240 per quarter per slider step off the note.
std::vector<double> phraseSongEnds(int phrases, int quarters, PhraseEnding ending, int breathSlider, int speed);

// Organ sound on both voices, breath pause 5.
BuildSettings testSettings(int speed);

// Runs a program and returns what it wrote to stdout (with stderr when
// `withStderr`); `status` receives its exit status.
std::string runProgram(const std::vector<std::string>& args, int* status = nullptr, bool withStderr = false);

// What ffprobe reads from a file: stream and format fields and tags, as
// "codec_name", "sample_rate", "channels", "profile", "duration",
// "format_name", "tag:title", "tag:album", "tag:major_brand" ...
std::map<std::string, std::string> probe(const std::filesystem::path& file);

// The file decoded by ffmpeg to 32-bit float stereo at `sampleRate`.
PcmAudio decode(const std::filesystem::path& file, int sampleRate = 44100);

// EBU R 128 reading of ffmpeg's ebur128 filter.
struct LoudnessReading {
  double integrated = 0;  // LUFS
  double truePeak = 0;    // dBTP
};
LoudnessReading measureWithFfmpeg(const std::filesystem::path& file);
// The short-term loudness (LUFS, 3-s window) that ffmpeg's ebur128 filter reports every 100 ms.
std::vector<double> shortTermLoudness(const std::filesystem::path& file);

// Root mean square of both channels between two times (seconds).
double rms(const PcmAudio& audio, double from, double to);
// The time of the first sample at or above `level` (linear); -1 when there is none.
double firstSoundSeconds(const PcmAudio& audio, double level);

}  // namespace korvalin::test
