#include "midi/chord_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace korvalin {
namespace {

TEST(ChordTable, CornerEntries) {
  struct Case {
    int index;
    const char* name;
    int grundton, terz, quinte, septime, oktave;
  };
  const Case cases[] = {
      {0, "C", 48, 52, 55, 0, 0},   {1, "Cm", 48, 51, 55, 0, 0},  {2, "C7", 48, 52, 55, 58, 0},
      {35, "B7", 59, 63, 66, 69, 0}, {36, "C", 60, 64, 67, 0, 1},  {46, "D#m", 63, 66, 70, 0, 1},
      {71, "B7", 71, 75, 78, 81, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const Akkord& a = Akkorde()[c.index];
    EXPECT_EQ(a.AkkordName, c.name);
    EXPECT_EQ(a.Grundton, c.grundton);
    EXPECT_EQ(a.Terz, c.terz);
    EXPECT_EQ(a.Quinte, c.quinte);
    EXPECT_EQ(a.Septime, c.septime);
    EXPECT_EQ(a.Oktave, c.oktave);
  }
}

// Entry 3k + j of each half: root 48 + k (60 + k above), j = major, minor, seventh.
void expectLayout(const ChordTable& table) {
  static const std::array<std::string, 12> kRoots = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  static const std::array<std::string, 3> kKinds = {"", "m", "7"};
  for (int i = 0; i < kChordCount; ++i) {
    SCOPED_TRACE(i);
    const int kind = i % 3;
    const int root = 48 + 12 * (i / 36) + (i % 36) / 3;
    const Akkord& a = table[i];
    EXPECT_EQ(a.AkkordName, kRoots[(i % 36) / 3] + kKinds[kind]);
    EXPECT_EQ(a.Grundton, root);
    EXPECT_EQ(a.Terz, root + (kind == 1 ? 3 : 4));
    EXPECT_EQ(a.Quinte, root + 7);
    EXPECT_EQ(a.Septime, kind == 2 ? root + 10 : 0);
    EXPECT_EQ(a.hasFourNotes(), kind == 2);
    EXPECT_EQ(a.Oktave, i / 36);
    if (i < 36) {
      EXPECT_EQ(a.AkkordName, table[i + 36].AkkordName);
    }
  }
}

TEST(ChordTable, SharedFollowsLayout) { expectLayout(Akkorde()); }

TEST(ChordTable, FreshFollowsLayout) { expectLayout(xAkkordeEinrichten()); }

}  // namespace
}  // namespace korvalin
