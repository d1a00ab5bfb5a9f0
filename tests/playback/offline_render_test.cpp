#include "playback/offline_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "playback_test_support.h"
#include "temp_dir.h"

namespace korvalin {
namespace {

using test::kLittleSongSixteenths;
using test::kTestSoundFont;
using test::RenderedAudio;
using test::renderMidiFile;
using test::littleSong;
using test::secondsOf;
using test::TempDir;
using test::writeImage;

// Where a render is audible: from the first to the last sample above a
// twentieth of its peak (reverberation below that does not count).
struct Loudness {
  float peak = 0;
  double firstSound = 0;  // seconds
  double lastSound = 0;   // seconds
  double energy = 0;      // sum of squares
};

Loudness loudnessOf(const RenderedAudio& audio) {
  Loudness l;
  for (float s : audio.samples) {
    l.peak = std::max(l.peak, std::fabs(s));
    l.energy += static_cast<double>(s) * s;
  }
  const float threshold = l.peak / 20;
  const auto loud = [threshold](float s) { return std::fabs(s) > threshold; };
  const auto first = std::find_if(audio.samples.begin(), audio.samples.end(), loud);
  const auto last = std::find_if(audio.samples.rbegin(), audio.samples.rend(), loud);
  if (first == audio.samples.end()) return l;
  l.firstSound = audio.seconds(static_cast<std::size_t>(first - audio.samples.begin()) / 2);
  l.lastSound = audio.seconds(static_cast<std::size_t>(audio.samples.rend() - last) / 2);
  return l;
}

BuildSettings settingsAt(int speed) {
  return BuildSettings{.speed = speed, .transposition = 0, .breathPause = 0, .melodyProgram = 19,
                       .accompanimentProgram = 19, .accompanimentVolume = 100};
}

class OfflineRender : public ::testing::Test {
 protected:
  RenderedAudio render(int speed, MidiArt art) {
    const auto file = dir_.file("Temp.mid");
    writeImage(littleSong(), settingsAt(speed), art, file);
    auto audio = renderMidiFile(file, kTestSoundFont);
    if (!audio) ADD_FAILURE() << "nothing rendered";
    return audio ? std::move(*audio) : RenderedAudio{};
  }

  TempDir dir_;
};

TEST_F(OfflineRender, SoundsWholeSong) {
  for (int speed : {kSpeedMin, kSpeedNeutral, kSpeedMax}) {
    SCOPED_TRACE(speed);
    const RenderedAudio audio = render(speed, MidiArt::Polyphon);
    const double song = secondsOf(kLittleSongSixteenths, speed);
    const Loudness l = loudnessOf(audio);
    EXPECT_EQ(audio.sampleRate, 44100);
    EXPECT_GT(l.peak, 0.01f);
    EXPECT_LT(l.firstSound, 0.05);
    EXPECT_NEAR(audio.seconds(audio.songFrames), song, song * 0.1);
    EXPECT_NEAR(l.lastSound, song, song * 0.1);
  }
}

TEST_F(OfflineRender, MelodyOnlyThinner) {
  const RenderedAudio poly = render(kSpeedNeutral, MidiArt::Polyphon);
  const RenderedAudio mono = render(kSpeedNeutral, MidiArt::Monophon);
  const Loudness p = loudnessOf(poly), m = loudnessOf(mono);
  ASSERT_GT(m.peak, 0.01f);
  EXPECT_LT(m.energy, 0.7 * p.energy);
  EXPECT_NEAR(m.lastSound, p.lastSound, 0.1);
}

TEST_F(OfflineRender, NeedsFileAndFont) {
  writeImage(littleSong(), settingsAt(kSpeedNeutral), MidiArt::Polyphon, dir_.file("Temp.mid"));
  EXPECT_FALSE(renderMidiFile(dir_.file("Missing.mid"), kTestSoundFont));
  EXPECT_FALSE(renderMidiFile(dir_.file("Temp.mid"), dir_.file("Missing.sf2")));
}

// A click on stop cuts the sound; a second start plays the file again from its beginning.
TEST_F(OfflineRender, StopAndRestart) {
  const auto file = dir_.file("Temp.mid");
  writeImage(littleSong(), settingsAt(kSpeedNeutral), MidiArt::Polyphon, file);
  auto synth = OfflineSynth::create({kTestSoundFont});
  ASSERT_TRUE(synth);
  const int second = synth->sampleRate();

  ASSERT_TRUE(synth->start(file));
  RenderedAudio playing;
  playing.sampleRate = second;
  synth->render(second, playing.samples);
  const float peak = loudnessOf(playing).peak;
  ASSERT_GT(peak, 0.01f);

  // The notes are cut within a few milliseconds; what then remains is the
  // reverberation, quiet and fading.
  synth->stop();
  EXPECT_TRUE(synth->finished());
  std::vector<float> cut;
  synth->render(second / 20, cut);
  RenderedAudio stopped;
  stopped.sampleRate = second;
  synth->render(second / 2, stopped.samples);
  EXPECT_LT(loudnessOf(stopped).peak, peak / 10);

  ASSERT_TRUE(synth->start(file));
  synth->render(second / 2, playing.samples);
  ASSERT_TRUE(synth->start(file));
  RenderedAudio again;
  again.sampleRate = second;
  while (!synth->finished() && again.frames() < static_cast<std::size_t>(10 * second)) synth->render(512, again.samples);
  EXPECT_LT(loudnessOf(again).firstSound, 0.05);
  EXPECT_NEAR(again.seconds(again.frames()), secondsOf(kLittleSongSixteenths, kSpeedNeutral), 0.2);
}

}  // namespace
}  // namespace korvalin
