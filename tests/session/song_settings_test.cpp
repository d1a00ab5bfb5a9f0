// Transposition and speed of the open song, and their reset.
#include "session_fixture.h"

namespace korvalin::test {
namespace {

using SessionSettings = SessionTest;

TEST_F(SessionSettings, ChangeMarksSong) {
  session().chooseSong(kEgNr, smallEgNr::kEg001);  // speed 96
  const struct {
    int transposition, speed;
    int held;
    std::string_view transpositionText;
    bool changed;
  } steps[] = {
      {0, 96, 11, "0", false},  // the song's own values change nothing
      {4, 96, 15, "+4", true},
      {-11, 96, 0, "-11", true},
      {0, 96, 11, "0", true},  // back at the default, still changed
      {0, 150, 11, "0", true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(std::to_string(s.transposition) + " " + std::to_string(s.speed));
    player_.clear();
    session().setTransposition(s.transposition);
    session().setSpeed(s.speed);
    EXPECT_EQ(session().song().LiedEinstellungen.Transponieren, s.held);
    EXPECT_EQ(session().song().LiedEinstellungen.Speed, s.speed);
    EXPECT_EQ(session().controls().transpositionText, s.transpositionText);
    EXPECT_EQ(session().controls().speedText, std::to_string(s.speed));
    EXPECT_EQ(session().song().LiedGeaendert, s.changed);
    EXPECT_EQ(session().controls().resetEnabled, s.changed);
    EXPECT_TRUE(playerStopped());
    EXPECT_EQ(session().buildSettings().transposition, s.transposition);
    EXPECT_EQ(session().buildSettings().speed, s.speed);
  }
}

TEST_F(SessionSettings, NoSongOnlyStops) {
  session().chooseSong(kEgNr, smallEgNr::kAdvent);
  session().setTransposition(3);
  EXPECT_TRUE(playerStopped());
  EXPECT_EQ(session().song().LiedEinstellungen, SongSettings{});
  EXPECT_FALSE(session().song().LiedGeaendert);
  EXPECT_FALSE(session().controls().resetEnabled);
}

TEST_F(SessionSettings, ResetToDefaults) {
  const struct {
    int row;
    int speed, breath;
    bool breathEnabled;
  } cases[] = {
      {smallEgNr::kEg001, 96, 4, true},   // breath marks in the melody
      {smallEgNr::kEg036, 120, 0, false}, // a stored breath length but no marks
      {smallEgNr::kEg316, 108, 3, true},  // marks only in the accompaniment
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    session().chooseSong(kEgNr, c.row);
    EXPECT_EQ(session().controls().breathPause, c.breath);
    EXPECT_EQ(session().controls().breathPauseEnabled, c.breathEnabled);
    session().setTransposition(-5);
    session().setSpeed(170);
    session().resetSongSettings();
    const SongControls& controls = session().controls();
    EXPECT_EQ(controls.transposition, 0);
    EXPECT_EQ(controls.speed, c.speed);
    EXPECT_EQ(controls.breathPause, c.breath);
    EXPECT_EQ(controls.speedText, std::to_string(c.speed));
    EXPECT_FALSE(controls.resetEnabled);
    EXPECT_FALSE(session().song().LiedGeaendert);
    EXPECT_EQ(session().song().LiedEinstellungen.Transponieren, 11);
    EXPECT_EQ(session().buildSettings().breathPause, c.breath);
  }
}

}  // namespace
}  // namespace korvalin::test
