// The song-setting controls computed from the song's own settings, and what a
// build takes from them, on songs made in memory.
#include <gtest/gtest.h>

#include "session/song_settings.h"

namespace korvalin {
namespace {

SongModel openSong(int headSpeed, int headBreath, bool breathMarks) {
  SongRecord record;
  record.head.Speed = static_cast<decltype(record.head.Speed)>(headSpeed);
  record.head.Atempause = static_cast<decltype(record.head.Atempause)>(headBreath);
  record.melodie.resize(4);
  record.begleitung.resize(4);
  if (breathMarks) record.melodie[2].Atempause = 1;
  SongModel song;
  song.open(record, "EG 001  Macht hoch die Tür");
  return song;
}

Sound sound(int melody, int accompaniment, int volume) {
  Sound s;
  s.MelodieInstr = static_cast<std::int16_t>(melody);
  s.AkkordInstr = static_cast<std::int16_t>(accompaniment);
  s.AkkordVol = static_cast<std::int16_t>(volume);
  return s;
}

TEST(SongControls, ValueTexts) {
  const struct {
    int value;
    const char* transposition;
  } cases[] = {{-11, "-11"}, {-1, "-1"}, {0, "0"}, {1, "+1"}, {11, "+11"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(transpositionText(c.value), c.transposition);
  }
  EXPECT_EQ(speedText(96), "96");
}

// A song whose stored speed lies outside the slider's range shows and builds
// at the nearest end, and keeps its stored value until the user moves it.
TEST(SongControls, StoredSpeedOutsideRange) {
  const struct {
    int stored, shown;
  } cases[] = {{40, kSpeedMin}, {96, 96}, {200, kSpeedMax}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    const SongModel song = openSong(c.stored, 0, false);
    const SongControls controls = songControls(song);
    EXPECT_EQ(controls.speed, c.shown);
    EXPECT_EQ(controls.speedText, std::to_string(c.shown));
    EXPECT_FALSE(controls.resetEnabled);
    EXPECT_EQ(buildSettings(song, song.LiedEinstellungen, Sound{}).speed, c.shown);
    EXPECT_EQ(song.LiedEinstellungen.Speed, c.stored);
  }
}

TEST(SongControls, ChangeAndReset) {
  SongModel song = openSong(96, 4, true);
  setTransposition(song, -3);
  setSpeed(song, 140);
  SongControls controls = songControls(song);
  EXPECT_EQ(controls.transposition, -3);
  EXPECT_EQ(controls.transpositionText, "-3");
  EXPECT_EQ(controls.speed, 140);
  EXPECT_TRUE(controls.resetEnabled);
  EXPECT_EQ(controls.breathPause, 4);
  EXPECT_TRUE(controls.breathPauseEnabled);

  resetSongSettings(song);
  controls = songControls(song);
  EXPECT_EQ(controls.transposition, 0);
  EXPECT_EQ(controls.speed, 96);
  EXPECT_FALSE(controls.resetEnabled);
  EXPECT_EQ(song.LiedEinstellungen, (SongSettings{kNoTransposition, 96, 4, 0}));
}

// A closed song takes no value and shows the controls off.
TEST(SongControls, ClosedSong) {
  SongModel song;
  setTransposition(song, 5);
  setSpeed(song, 60);
  EXPECT_EQ(song.LiedEinstellungen, SongSettings{});
  EXPECT_FALSE(song.LiedGeaendert);
  EXPECT_EQ(songControls(song), SongControls{});
  const BuildSettings build = buildSettings(song, song.LiedEinstellungen, sound(0, 24, 80));
  EXPECT_EQ(build.speed, kSpeedNeutral);
  EXPECT_EQ(build.transposition, 0);
  EXPECT_EQ(build.accompanimentProgram, 24);
}

// The command-line tool hands in settings of its own beside the song's.
TEST(SongControls, BuildTakesGivenSettings) {
  const SongModel song = openSong(96, 4, false);
  const SongSettings asked{kNoTransposition + 2, 150, 0, 0};
  const BuildSettings build = buildSettings(song, asked, sound(1, 2, 3));
  EXPECT_EQ(build, (BuildSettings{150, 2, 0, 1, 2, 3}));
}

}  // namespace
}  // namespace korvalin
