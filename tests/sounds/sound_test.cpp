#include "sounds/sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound_printing.h"

namespace korvalin {
namespace {

TEST(Sound, NameJoinedByHash) {
  struct Case {
    int melody, accompaniment, volume;
    const char* name;
  };
  const Case cases[] = {
      {16, 102, 127, "Hammond-Orgel#Fx 7 (Echos)#127"},
      {19, 19, 100, "Kirchenorgel#Kirchenorgel#100"},
      {73, 52, 50, "Querflöte#Chor a singend#50"},
      {0, 127, 0, "Konzertflügel#Gewehrschuss#0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(composeSoundName(c.melody, c.accompaniment, c.volume), c.name);
    const Sound s = makeSound(c.melody, c.accompaniment, c.volume);
    EXPECT_EQ(s.MelodieInstr, c.melody);
    EXPECT_EQ(s.AkkordInstr, c.accompaniment);
    EXPECT_EQ(s.AkkordVol, c.volume);
    EXPECT_EQ(s.SoundName, c.name);
  }
}

TEST(Sound, ColumnsSplitTheNameAtHash) {
  const SoundColumns columns = soundColumns(makeSound(16, 102, 127));
  EXPECT_EQ(columns.melody, "Hammond-Orgel");
  EXPECT_EQ(columns.accompaniment, "Fx 7 (Echos)");
  EXPECT_EQ(columns.volume, "127");
}

// A settings file from elsewhere may hold names with fewer than two "#": every
// column still shows something, the given parts as they are.
TEST(Sound, FewHashesFilled) {
  struct Case {
    const char* name;
    const char* melody;         // nullptr: any text
    const char* accompaniment;  // nullptr: any text
  };
  const Case cases[] = {{"Meine Orgel#Posaune", "Meine Orgel", "Posaune"}, {"Meine Orgel", "Meine Orgel", nullptr}, {"", nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Sound s{19, 57, 112, c.name};
    const SoundColumns columns = soundColumns(s);
    EXPECT_FALSE(columns.melody.empty());
    EXPECT_FALSE(columns.accompaniment.empty());
    if (c.melody) {
      EXPECT_EQ(columns.melody, c.melody);
    }
    if (c.accompaniment) {
      EXPECT_EQ(columns.accompaniment, c.accompaniment);
    }
    EXPECT_EQ(columns.volume, "112");
  }
}

TEST(Sound, SevenDefaults) {
  const std::vector<Sound> expected = {
      {0, 0, 0, ""},
      {19, 19, 100, "Kirchenorgel#Kirchenorgel#100"},
      {16, 102, 127, "Hammond-Orgel#Fx 7 (Echos)#127"},
      {22, 19, 100, "Mundharmonika#Kirchenorgel#100"},
      {56, 19, 100, "Trompete#Kirchenorgel#100"},
      {42, 48, 127, "Chello#Streicherensemble 1#127"},
      {73, 52, 100, "Querflöte#Chor a singend#100"},
      {57, 57, 112, "Posaune#Posaune#112"},
  };
  const std::vector<Sound> defaults = defaultSounds();
  ASSERT_EQ(defaults.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(defaults[i], expected[i]);
    if (i > 0) {
      EXPECT_EQ(defaults[i].SoundName,
                composeSoundName(defaults[i].MelodieInstr, defaults[i].AkkordInstr, defaults[i].AkkordVol));
    }
  }
}

}  // namespace
}  // namespace korvalin
