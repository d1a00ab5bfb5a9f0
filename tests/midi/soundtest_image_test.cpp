#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hex_bytes.h"
#include "midi/midi_builder.h"
#include "test_songs.h"

namespace korvalin {
namespace {

using test::ev;
using test::toHex;

struct SoundtestCase {
  const char* what;
  SongModel song;
  BuildSettings settings;
};

std::vector<SoundtestCase> soundtestCases() {
  BuildSettings breathy = test::workedExampleSettings();
  breathy.breathPause = 5;
  breathy.transposition = 2;
  breathy.speed = 100;
  breathy.melodyProgram = 73;
  breathy.accompanimentProgram = 52;
  breathy.accompanimentVolume = 50;
  return {
      {"worked example", test::workedExampleSong(), test::workedExampleSettings()},
      {"breath pauses, ties and rests",
       test::songWith({ev(0, 2), ev(67, 4, 1), ev(0, 2), ev(69, 2, 0, 1), ev(69, 2), ev(72, 8, 1)},
                      {ev(36, 4, 1), ev(-1, 2), ev(2, 4, 0, 1), ev(2, 4), ev(39, 8)}),
       breathy},
  };
}

const std::string kBlanks(29, ' ');

TEST(SoundtestImage, AllesIsPolyphon) {
  for (const SoundtestCase& c : soundtestCases()) {
    SCOPED_TRACE(c.what);
    const auto alles = zMidiDatenErmittelnSoundtest(c.song, c.settings, SoundtestArt::Alles);
    const auto poly = zMidiDatenErmitteln(c.song, c.settings, kBlanks, MidiArt::Polyphon);
    ASSERT_TRUE(alles.has_value());
    ASSERT_TRUE(poly.has_value());
    EXPECT_EQ(toHex(*alles), toHex(*poly));
    EXPECT_EQ(*poly, *zMidiDatenErmitteln(c.song, c.settings, "", MidiArt::Polyphon));
  }
}

TEST(SoundtestImage, BegleitungMutesMelody) {
  constexpr std::size_t kMelodyVolumeOffset = 66 + 19;
  for (const SoundtestCase& c : soundtestCases()) {
    SCOPED_TRACE(c.what);
    const auto alles = zMidiDatenErmittelnSoundtest(c.song, c.settings, SoundtestArt::Alles);
    const auto begleitung = zMidiDatenErmittelnSoundtest(c.song, c.settings, SoundtestArt::Begleitung);
    ASSERT_TRUE(alles.has_value());
    ASSERT_TRUE(begleitung.has_value());
    ASSERT_EQ(begleitung->size(), alles->size());
    ASSERT_EQ(toHex(alles->substr(kMelodyVolumeOffset - 3, 4)), "00 B0 07 7F");
    ByteString expected = *alles;
    expected[kMelodyVolumeOffset] = 0;
    EXPECT_EQ(toHex(*begleitung), toHex(expected));
  }
}

TEST(SoundtestImage, MelodieIsMonophon) {
  for (const SoundtestCase& c : soundtestCases()) {
    SCOPED_TRACE(c.what);
    const auto melodie = zMidiDatenErmittelnSoundtest(c.song, c.settings, SoundtestArt::Melodie);
    const auto mono = zMidiDatenErmitteln(c.song, c.settings, kBlanks, MidiArt::Monophon);
    ASSERT_TRUE(melodie.has_value());
    ASSERT_TRUE(mono.has_value());
    EXPECT_EQ(toHex(*melodie), toHex(*mono));
    EXPECT_EQ(static_cast<int>((*melodie)[11]), 2);
  }
}

TEST(SoundtestImage, UnfitValuesNoImage) {
  for (SoundtestArt art : {SoundtestArt::Melodie, SoundtestArt::Begleitung, SoundtestArt::Alles}) {
    BuildSettings settings = test::workedExampleSettings();
    settings.melodyProgram = 128;
    EXPECT_FALSE(zMidiDatenErmittelnSoundtest(test::workedExampleSong(), settings, art).has_value());
  }
  BuildSettings settings = test::workedExampleSettings();
  settings.accompanimentVolume = 200;
  EXPECT_FALSE(zMidiDatenErmittelnSoundtest(test::workedExampleSong(), settings, SoundtestArt::Alles).has_value());
}

}  // namespace
}  // namespace korvalin
