#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "audio/audio_encoder.h"
#include "audio/audio_export.h"
#include "audio/loudness.h"
#include "audio_test_support.h"
#include "temp_dir.h"

namespace korvalin::test {
namespace {

constexpr double kLoudnessTolerance = 0.5;  // LU

void expectNormalised(const std::filesystem::path& file) {
  const LoudnessReading reading = measureWithFfmpeg(file);
  EXPECT_NEAR(reading.integrated, kRingToneLoudness, kLoudnessTolerance);
  EXPECT_LE(reading.truePeak, kTruePeakLimit);
}

// Soft and loud sounds, both modes and lossy and lossless files: every ring
// tone ends up at -10 LUFS, measured by ffmpeg's ebur128 filter.
TEST(Loudness, SameForEverySong) {
  struct Case {
    const char* name;
    int melodyProgram, accompanimentProgram, accompanimentVolume;
    MidiArt art;
    AudioFormat format;
  };
  const Case cases[] = {
      {"organ, WAV", 19, 19, 100, MidiArt::Polyphon, AudioFormat::Wav},
      {"soft flute with a quiet accompaniment, MP3", 73, 48, 20, MidiArt::Polyphon, AudioFormat::Mp3},
      {"brass at full volume, M4R", 61, 61, 127, MidiArt::Polyphon, AudioFormat::M4r},
      {"piano melody alone, Opus", 0, 0, 100, MidiArt::Monophon, AudioFormat::Opus},
  };
  const SongRenderer renderer({kSmallSoundFont});
  const SongModel song = phraseSong(4, 4, PhraseEnding::BreathMark);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    BuildSettings settings = testSettings(100);
    settings.melodyProgram = c.melodyProgram;
    settings.accompanimentProgram = c.accompanimentProgram;
    settings.accompanimentVolume = c.accompanimentVolume;
    const auto file = dir.file("ton" + std::string(formatExtension(c.format)));
    ASSERT_EQ(saveSongFile(song, settings, {c.art, c.format, ExportLength::RingTone}, renderer, file),
              SongFileResult::Written);
    expectNormalised(file);
  }
}

// Sounds whose peaks would clip at the ring tones' loudness: the limiter
// holds them down, by at most kMaxGainReduction on any sample, and the sound
// meets its loudness where that is enough, also when the limiter takes a
// good part of it (struck notes). Peaks that stand out further leave the
// sound below its loudness instead of being crushed.
TEST(Loudness, PeaksHeldBelowLimit) {
  struct Case {
    const char* name;
    std::function<std::pair<double, double>(double seconds, std::size_t frame)> sound;  // left, right
    bool reachesTarget;
  };
  const auto hum = [](double level, double t) { return level * std::sin(2 * M_PI * 220.0 * t); };
  const auto clicks = [&hum](double humLevel, double click) {
    return [=](double t, std::size_t frame) {
      const double c = frame % 22050 < 40 ? click : 0.0;
      return std::pair{hum(humLevel, t) + c, hum(humLevel, t) - c};
    };
  };
  // A note every quarter second, its upper partial struck hard (within 2 ms) and dying away within 60 ms.
  const auto struckNotes = [](double t, std::size_t) {
    const double since = std::fmod(t, 0.25);
    const double pitch = 220.0 * std::pow(2.0, static_cast<double>(static_cast<int>(t / 0.25) % 8) / 12.0);
    const double strike = std::min(1.0, since / 0.002) * std::exp(-since / 0.06);
    const double tone = 0.1 * std::sin(2 * M_PI * pitch * t) + 0.3 * strike * std::sin(2 * M_PI * 2 * pitch * t);
    return std::pair{tone, 0.9 * tone};
  };
  const Case cases[] = {
      {"clicks 6 dB over the hum", clicks(0.15, 0.3), true},
      {"struck notes", struckNotes, true},
      {"clicks 33 dB over the hum", clicks(0.02, 0.9), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PcmAudio audio;
    audio.sampleRate = 44100;
    for (std::size_t i = 0; i < 10 * 44100u; ++i) {
      const auto [left, right] = c.sound(static_cast<double>(i) / audio.sampleRate, i);
      audio.samples.push_back(static_cast<float>(left));
      audio.samples.push_back(static_cast<float>(right));
    }
    const auto limiter = normaliseLoudness(audio, kRingToneLoudness);
    ASSERT_TRUE(limiter);
    EXPECT_GT(limiter->worstDb, 1.0);
    EXPECT_LE(limiter->worstDb, kMaxGainReduction + 0.05);
    TempDir dir;
    for (AudioFormat format : {AudioFormat::Wav, AudioFormat::Mp3}) {
      SCOPED_TRACE(formatName(format));
      const auto file = dir.file("klick" + std::string(formatExtension(format)));
      const auto bytes = encodeAudio(audio, format, {"Klicks"});
      ASSERT_TRUE(bytes);
      writeBytes(file, *bytes);
      const LoudnessReading reading = measureWithFfmpeg(file);
      EXPECT_LE(reading.truePeak, kTruePeakLimit);
      if (c.reachesTarget) {
        EXPECT_NEAR(reading.integrated, kRingToneLoudness, format == AudioFormat::Wav ? 0.2 : 0.5);
      } else {
        EXPECT_LT(reading.integrated, kRingToneLoudness - 1.0);
      }
    }
  }
}

// A held organ chord whose peaks the limiter takes down does not pump: its
// short-term loudness (3 s, ffmpeg's ebur128) stays within 1 LU.
TEST(Loudness, HeldChordDoesNotPump) {
  PcmAudio audio;
  audio.sampleRate = 44100;
  const double partials[] = {130.81, 164.81, 196.0, 261.63, 329.63, 392.0, 523.25, 1046.5};
  for (std::size_t i = 0; i < 12 * 44100u; ++i) {
    const double t = static_cast<double>(i) / audio.sampleRate;
    double left = 0, right = 0;
    for (std::size_t k = 0; k < std::size(partials); ++k) {
      left += 0.08 * std::sin(2 * M_PI * partials[k] * t + static_cast<double>(k));
      right += 0.08 * std::sin(2 * M_PI * partials[k] * 1.002 * t + 2.0 * static_cast<double>(k));
    }
    audio.samples.push_back(static_cast<float>(left));
    audio.samples.push_back(static_cast<float>(right));
  }
  const auto limiter = normaliseLoudness(audio, kRingToneLoudness);
  ASSERT_TRUE(limiter);
  EXPECT_GT(limiter->worstDb, 0.5) << "the chord must be loud enough for the limiter";
  TempDir dir;
  const auto file = dir.file("akkord.wav");
  writeBytes(file, encodeAudio(audio, AudioFormat::Wav, {"Akkord"}).value());
  const auto shortTerm = shortTermLoudness(file);
  ASSERT_GT(shortTerm.size(), 50u);
  // From 3 s on, when the 3-s window is full, to the end.
  const auto settled = std::vector<double>(shortTerm.begin() + 30, shortTerm.end());
  const auto [low, high] = std::minmax_element(settled.begin(), settled.end());
  EXPECT_LE(*high - *low, 1.0);
}

TEST(Loudness, SilenceStaysSilent) {
  PcmAudio audio;
  audio.sampleRate = 44100;
  audio.samples.assign(2 * 44100, 0.0f);
  ASSERT_TRUE(normaliseLoudness(audio, kRingToneLoudness));
  EXPECT_TRUE(std::all_of(audio.samples.begin(), audio.samples.end(), [](float s) { return s == 0.0f; }));
  PcmAudio empty;
  EXPECT_FALSE(normaliseLoudness(empty, kRingToneLoudness));
}

}  // namespace
}  // namespace korvalin::test
