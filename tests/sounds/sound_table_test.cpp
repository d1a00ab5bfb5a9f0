#include "sounds/sound_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound_printing.h"

namespace korvalin {
namespace {

// Index of each default sound: 1 Kirchenorgel, 2 Hammond-Orgel, 3 Mundharmonika,
// 4 Trompete, 5 Chello, 6 Querflöte, 7 Posaune.
SoundTable defaultsWithCurrent(int soundNr) {
  SoundTable table;
  table.SoundNr = soundNr;
  return table;
}

std::vector<std::string> melodyNamesByIndex(const SoundTable& table) {
  std::vector<std::string> names;
  for (int i = 1; i <= table.count(); ++i) names.push_back(soundColumns(table.Sounds[i]).melody);
  return names;
}

TEST(SoundTable, DefaultsSorted) {
  SoundTable table;
  EXPECT_EQ(table.count(), 7);
  EXPECT_EQ(table.rowOrder(), (std::vector<int>{5, 2, 1, 3, 7, 6, 4}));
  table.normaliseSoundNr();
  EXPECT_EQ(table.SoundNr, 1);
  EXPECT_TRUE(table.isStandardCurrent());
  EXPECT_EQ(table.current().SoundName, "Kirchenorgel#Kirchenorgel#100");
}

TEST(SoundTable, BadSoundNrIsStandard) {
  struct Case {
    int stored, normalised;
  };
  const Case cases[] = {{0, 1}, {-1, 1}, {9, 1}, {8, 1}, {7, 7}, {3, 3}, {1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SoundTable table = defaultsWithCurrent(c.stored);
    table.normaliseSoundNr();
    EXPECT_EQ(table.SoundNr, c.normalised);
  }
}

TEST(SoundTable, RowsSortStable) {
  SoundTable table;
  table.Sounds = {Sound{}, defaultSounds()[1]};
  for (const char* name : {"Zebra", "Ärger", "apfel", "Bär", "Chello", "Öl", "Oboe", "Chello"})
    table.Sounds.push_back(Sound{0, 0, 1, std::string(name) + "#x#1"});
  // Indices: 2 Zebra, 3 Ärger, 4 apfel, 5 Bär, 6 Chello, 7 Öl, 8 Oboe, 9 Chello.
  EXPECT_EQ(table.rowOrder(), (std::vector<int>{4, 3, 5, 6, 9, 1, 8, 7, 2}));
}

TEST(SoundTable, DeleteMovesCurrent) {
  struct Case {
    const char* what;
    int current;
    int newCurrent;
    std::vector<std::string> namesAfter;  // indices 1 to 6
    std::vector<int> rowsAfter;
  };
  const Case cases[] = {
      {"Posaune: Querflöte takes its row",
       7,
       6,
       {"Kirchenorgel", "Hammond-Orgel", "Mundharmonika", "Trompete", "Chello", "Querflöte"},
       {5, 2, 1, 3, 6, 4}},
      {"Chello, first row: the later sounds move down, Hammond-Orgel takes its row",
       5,
       2,
       {"Kirchenorgel", "Hammond-Orgel", "Mundharmonika", "Trompete", "Querflöte", "Posaune"},
       {2, 1, 3, 6, 5, 4}},
      {"Trompete, last row: the new last row",
       4,
       5,
       {"Kirchenorgel", "Hammond-Orgel", "Mundharmonika", "Chello", "Querflöte", "Posaune"},
       {4, 2, 1, 3, 6, 5}},
      {"Hammond-Orgel: the standard sound takes its row",
       2,
       1,
       {"Kirchenorgel", "Mundharmonika", "Trompete", "Chello", "Querflöte", "Posaune"},
       {4, 1, 2, 6, 5, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundTable table = defaultsWithCurrent(c.current);
    std::vector<Sound> expectedSounds = table.Sounds;
    expectedSounds.erase(expectedSounds.begin() + c.current);
    ASSERT_TRUE(table.deleteCurrent());
    EXPECT_EQ(table.Sounds, expectedSounds);
    EXPECT_EQ(melodyNamesByIndex(table), c.namesAfter);
    EXPECT_EQ(table.rowOrder(), c.rowsAfter);
    EXPECT_EQ(table.SoundNr, c.newCurrent);
  }
}

TEST(SoundTable, DeleteLeavesStandard) {
  SoundTable table;
  table.Sounds = {Sound{}, defaultSounds()[1], defaultSounds()[7]};
  table.SoundNr = 2;
  ASSERT_TRUE(table.deleteCurrent());
  EXPECT_EQ(table.count(), 1);
  EXPECT_EQ(table.SoundNr, 1);
}

TEST(SoundTable, StandardIsFixed) {
  SoundTable table = defaultsWithCurrent(1);
  EXPECT_FALSE(table.deleteCurrent());
  EXPECT_FALSE(table.replaceCurrent(makeSound(0, 0, 50)));
  EXPECT_EQ(table.Sounds, defaultSounds());
  EXPECT_EQ(table.SoundNr, 1);
}

TEST(SoundTable, AppendedIsCurrent) {
  struct Case {
    Sound sound;
    std::vector<int> rows;
  };
  const Case cases[] = {
      {makeSound(0, 48, 90), {5, 2, 1, 8, 3, 7, 6, 4}},      // Konzertflügel after Kirchenorgel
      {makeSound(42, 48, 127), {5, 8, 2, 1, 3, 7, 6, 4}},    // a second, equal Chello after the first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound.SoundName);
    SoundTable table = defaultsWithCurrent(3);
    EXPECT_EQ(table.append(c.sound), 8);
    EXPECT_EQ(table.count(), 8);
    EXPECT_EQ(table.SoundNr, 8);
    EXPECT_EQ(table.current(), c.sound);
    EXPECT_EQ(table.rowOrder(), c.rows);
  }
}

TEST(SoundTable, ReplaceResorts) {
  SoundTable table = defaultsWithCurrent(4);  // Trompete, the last row
  const Sound piano = makeSound(0, 48, 90);
  ASSERT_TRUE(table.replaceCurrent(piano));
  EXPECT_EQ(table.SoundNr, 4);
  EXPECT_EQ(table.count(), 7);
  EXPECT_EQ(table.Sounds[4], piano);
  EXPECT_EQ(table.rowOrder(), (std::vector<int>{5, 2, 1, 4, 3, 7, 6}));
}

}  // namespace
}  // namespace korvalin
