#include <gtest/gtest.h>

#include <algorithm>

#include "audio/audio_export.h"
#include "audio_test_support.h"
#include "temp_dir.h"

namespace korvalin::test {
namespace {

// Ring tones of songs with short phrases (4 quarters, breath marks) and long
// phrases (48 quarters, rests between them) at the slowest and the fastest
// speed, and one whose phrases run into each other, written as WAV files and
// read back by ffmpeg. The test songs rest in every voice where a phrase ends.
struct Case {
  const char* name;
  int phrases;
  int quarters;
  PhraseEnding ending;
  int speed;
  int breathSlider = 5;
};

const Case kCases[] = {
    {"short phrases, speed 50", 24, 4, PhraseEnding::BreathMark, 50},
    {"short phrases, speed 170", 24, 4, PhraseEnding::BreathMark, 170},
    {"long phrases, speed 50", 3, 48, PhraseEnding::Rest, 50},
    {"long phrases, speed 170", 3, 48, PhraseEnding::Rest, 170},
    {"no breath pause: no rest", 24, 4, PhraseEnding::BreathMark, 120, 0},
};

constexpr double kTolerance = 0.010;  // seconds

PcmAudio ringTone(const Case& c, ExportLength length, const TempDir& dir) {
  static const SongRenderer renderer({kSmallSoundFont});
  const auto file = dir.file("ton.wav");
  BuildSettings settings = testSettings(c.speed);
  settings.breathPause = c.breathSlider;
  EXPECT_EQ(saveSongFile(phraseSong(c.phrases, c.quarters, c.ending), settings,
                         {MidiArt::Polyphon, AudioFormat::Wav, length}, renderer, file),
            SongFileResult::Written);
  return decode(file);
}

// Where the ring tone must end, worked out from the song's layout: in the
// last rest that begins within 30 s, at the next note or kFadeSeconds after
// the rest's start; without a rest at 30 s.
double expectedEnd(const Case& c) {
  const auto ends = phraseSongEnds(c.phrases, c.quarters, c.ending, c.breathSlider, c.speed);
  const int restTicks = c.ending == PhraseEnding::Rest ? 120 : 6 * c.breathSlider;
  const double rest = restTicks * 60.0 / c.speed / 240.0;
  double end = kRingToneSeconds;
  for (std::size_t i = 0; i + 1 < ends.size(); ++i)
    if (rest > 0 && ends[i] < kRingToneSeconds)
      end = std::min({ends[i] + rest - 0.003, ends[i] + kFadeSeconds, kRingToneSeconds});
  return end;
}

TEST(RingToneLength, LastRestOrFade) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const PcmAudio audio = ringTone(c, ExportLength::RingTone, dir);
    const double end = expectedEnd(c);
    SCOPED_TRACE(testing::Message() << "end " << end << " s");
    EXPECT_LE(firstSoundSeconds(audio, 1e-3), 0.050);
    EXPECT_LE(audio.seconds(), kRingToneSeconds);
    // Less the silence before the first note, which is taken out.
    EXPECT_LE(audio.seconds(), end + 0.001);
    EXPECT_GE(audio.seconds(), end - 0.060);
    // Faded out to silence.
    EXPECT_LT(rms(audio, audio.seconds() - 0.01, audio.seconds()), 1e-3 * rms(audio, 0, audio.seconds()));
  }
}

TEST(RingToneLength, WholeSongRingsOut) {
  for (const Case& c : {kCases[1], kCases[3]}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const PcmAudio audio = ringTone(c, ExportLength::WholeSong, dir);
    const double end = phraseSongEnds(c.phrases, c.quarters, c.ending, 5, c.speed).back();
    EXPECT_GE(audio.seconds(), end - kTolerance);
    EXPECT_LE(audio.seconds(), end + kMaxReleaseSeconds + kTolerance);
    EXPECT_GT(rms(audio, end - 0.6, end - 0.1), 0.01);
  }
}

// A song that ends early enough is the whole song in a ring tone too, ringing out.
TEST(RingToneLength, ShortSongIsWhole) {
  TempDir dir;
  const Case shortSong{"short song", 4, 4, PhraseEnding::BreathMark, 120};
  const PcmAudio ring = ringTone(shortSong, ExportLength::RingTone, dir);
  const PcmAudio whole = ringTone(shortSong, ExportLength::WholeSong, dir);
  EXPECT_NEAR(ring.seconds(), whole.seconds(), 0.001);
  EXPECT_GT(ring.seconds(), phraseSongEnds(4, 4, PhraseEnding::BreathMark, 5, 120).back());
}

}  // namespace
}  // namespace korvalin::test
