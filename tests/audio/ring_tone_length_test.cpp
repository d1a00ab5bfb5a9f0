#include <gtest/gtest.h>

#include <algorithm>

#include "audio/audio_export.h"
#include "audio_test_support.h"
#include "temp_dir.h"

namespace korvalin::test {
namespace {

// Ring tones of songs with short phrases (4 quarters, breath marks) and long
// phrases (48 quarters, rests between them) at the slowest and the fastest
// speed, written as WAV files and read back by ffmpeg.
struct Case {
  const char* name;
  int phrases;
  int quarters;
  PhraseEnding ending;
  int speed;
};

const Case kCases[] = {
    {"short phrases, speed 50", 24, 4, PhraseEnding::BreathMark, 50},
    {"short phrases, speed 170", 24, 4, PhraseEnding::BreathMark, 170},
    {"long phrases, speed 50", 3, 48, PhraseEnding::Rest, 50},
    {"long phrases, speed 170", 3, 48, PhraseEnding::Rest, 170},
};

constexpr double kTolerance = 0.010;  // seconds

PcmAudio ringTone(const Case& c, ExportLength length, const TempDir& dir) {
  static const SongRenderer renderer({kSmallSoundFont});
  const auto file = dir.file("ton.wav");
  EXPECT_EQ(saveSongFile(phraseSong(c.phrases, c.quarters, c.ending), testSettings(c.speed),
                         {MidiArt::Polyphon, AudioFormat::Wav, length}, renderer, file),
            SongFileResult::Written);
  return decode(file);
}

TEST(RingToneLength, LastPhraseOrFade) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const PcmAudio audio = ringTone(c, ExportLength::RingTone, dir);
    const auto ends = phraseSongEnds(c.phrases, c.quarters, c.ending, 5, c.speed);
    ASSERT_GT(ends.back(), kRingToneSeconds) << "the test song must be longer than a ring tone";
    const auto within = std::find_if(ends.rbegin(), ends.rend(), [](double end) { return end <= kRingToneSeconds; });

    EXPECT_LE(firstSoundSeconds(audio, 1e-3), 0.050);
    if (within == ends.rend()) {
      // Cut within the first phrase: exactly 30 s, the last half second far quieter than the second before.
      EXPECT_NEAR(audio.seconds(), kRingToneSeconds, kTolerance);
      EXPECT_LT(rms(audio, 29.5, 30.0), 0.25 * rms(audio, 28.5, 29.5));
    } else {
      const double end = *within;
      SCOPED_TRACE(testing::Message() << "phrase end " << end << " s");
      EXPECT_GE(audio.seconds(), end - kTolerance);
      EXPECT_LE(audio.seconds(), end + kMaxReleaseSeconds + kTolerance);
      // After the phrase end the sound only dies away: the next phrase does not begin.
      EXPECT_LT(rms(audio, end + 0.15, end + 0.65), 0.5 * rms(audio, end - 0.6, end - 0.1));
      EXPECT_LT(rms(audio, audio.seconds() - 0.1, audio.seconds()), 0.01 * rms(audio, end - 0.6, end - 0.1));
    }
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

}  // namespace
}  // namespace korvalin::test
