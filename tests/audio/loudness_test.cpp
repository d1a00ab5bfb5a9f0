#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_encoder.h"
#include "audio/audio_export.h"
#include "audio/loudness.h"
#include "audio_test_support.h"
#include "temp_dir.h"

namespace korvalin::test {
namespace {

constexpr double kLoudnessTolerance = 1.0;  // LU

void expectNormalised(const std::filesystem::path& file) {
  const LoudnessReading reading = measureWithFfmpeg(file);
  EXPECT_NEAR(reading.integrated, kTargetLoudness, kLoudnessTolerance);
  EXPECT_LE(reading.truePeak, kTruePeakLimit);
}

// Soft and loud sounds, both modes and lossy and lossless files all end up at
// -16 LUFS, measured by ffmpeg's ebur128 filter.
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

// Clicks far above a quiet hum: at -16 LUFS they would clip, so the limiter
// must hold them down while the loudness stays.
TEST(Loudness, PeaksHeldBelowLimit) {
  PcmAudio audio;
  audio.sampleRate = 44100;
  const std::size_t frames = 10 * 44100;
  for (std::size_t i = 0; i < frames; ++i) {
    const double hum = 0.02 * std::sin(2 * M_PI * 220.0 * static_cast<double>(i) / audio.sampleRate);
    const double click = i % 22050 < 40 ? 0.9 : 0.0;
    audio.samples.push_back(static_cast<float>(hum + click));
    audio.samples.push_back(static_cast<float>(hum - click));
  }
  ASSERT_TRUE(normaliseLoudness(audio));
  TempDir dir;
  for (AudioFormat format : {AudioFormat::Wav, AudioFormat::Mp3}) {
    SCOPED_TRACE(formatName(format));
    const auto file = dir.file("klick" + std::string(formatExtension(format)));
    const auto bytes = encodeAudio(audio, format, {"Klicks"});
    ASSERT_TRUE(bytes);
    writeBytes(file, *bytes);
    expectNormalised(file);
  }
}

TEST(Loudness, SilenceStaysSilent) {
  PcmAudio audio;
  audio.sampleRate = 44100;
  audio.samples.assign(2 * 44100, 0.0f);
  ASSERT_TRUE(normaliseLoudness(audio));
  EXPECT_TRUE(std::all_of(audio.samples.begin(), audio.samples.end(), [](float s) { return s == 0.0f; }));
  PcmAudio empty;
  EXPECT_FALSE(normaliseLoudness(empty));
}

}  // namespace
}  // namespace korvalin::test
