// Finding a song by typing its number or the start of its title.
#include <gtest/gtest.h>

#include "session/typed_search.h"
#include "small_hymnals.h"

namespace korvalin::test {
namespace {

TEST(TypedSearch, DigitsAndLetters) {
  const SongList egNr = {{"------  Advent", "EG 001  Macht hoch die Tür", "EG 036  Fröhlich soll mein Herze springen",
                          "EG 316  Lobe den Herren", "EG 321  Nun danket alle Gott *"},
                         {0, 1, 2, 3, 4}};
  const SongList egAz = {{"A bis Z", "Fröhlich soll mein Herze springen  EG 036", "Lobe den Herren  EG 316",
                          "Macht hoch die Tür  EG 001", "Nun danket alle Gott *  EG 321"},
                         {0, 2, 3, 1, 4}};
  const struct {
    const SongList* list;
    SortOrder order;
    std::string_view typed;
    int row;
  } cases[] = {
      {&egNr, SortOrder::ByNumber, "316", 3},      {&egNr, SortOrder::ByNumber, "1", 1},
      {&egNr, SortOrder::ByNumber, "001", 1},      {&egNr, SortOrder::ByNumber, "31", -1},
      {&egNr, SortOrder::ByNumber, "3160", -1},    {&egNr, SortOrder::ByNumber, "lo", -1},
      {&egAz, SortOrder::Alphabetical, "36", 1},   {&egAz, SortOrder::Alphabetical, "lo", 2},
      {&egAz, SortOrder::Alphabetical, "FRO", 1},  {&egAz, SortOrder::Alphabetical, "frö", 1},
      {&egAz, SortOrder::Alphabetical, "a", -1},   {&egAz, SortOrder::Alphabetical, "x", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed));
    EXPECT_EQ(rowForTypedText(*c.list, c.order, c.typed), c.row);
  }
}

// A number opens its song only when it is complete: three digits at once,
// fewer after the pause. "999" never opens EG 99 on its way.
TEST(TypedSearch, NumbersWaitUntilComplete) {
  const SongList egNr = {{"------  Advent", "EG   9  Ein Lied", "EG  99  Christ ist erstanden", "EG 316  Lobe den Herren"},
                         {0, 1, 2, 3}};
  using Next = TypedLookup::Next;
  const struct {
    std::string_view typed;
    bool pauseOver;
    TypedLookup expected;
  } cases[] = {
      {"9", false, {Next::WaitForPause, -1, ""}},           {"99", false, {Next::WaitForPause, -1, ""}},
      {"999", false, {Next::NoSong, -1, "Kein Lied 999"}},
      {"9", true, {Next::Open, 1, ""}},                 {"99", true, {Next::Open, 2, ""}},
      {"099", false, {Next::Open, 2, ""}},              {"316", false, {Next::Open, 3, ""}},
      {"31", true, {Next::NoSong, -1, "Kein Lied 31"}},
      {"3160", false, {Next::NoSong, -1, "Kein Lied 3160"}},
      {"lo", false, {Next::Nothing, -1, ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + (c.pauseOver ? " after the pause" : ""));
    EXPECT_EQ(lookUpTypedText(egNr, SortOrder::ByNumber, c.typed, c.pauseOver), c.expected);
  }
  // Letters in the alphabetical list still go at once.
  const SongList egAz = {{"A bis Z", "Lobe den Herren  EG 316"}, {0, 3}};
  EXPECT_EQ(lookUpTypedText(egAz, SortOrder::Alphabetical, "lo", false), (TypedLookup{Next::Open, 1, ""}));
}

TEST(TypedSearch, PauseStartsAnew) {
  TypedText typed;
  EXPECT_EQ(typed.add("3", 0), "3");
  EXPECT_EQ(typed.add("1", 400), "31");
  EXPECT_EQ(typed.add("6", 1400), "316");
  EXPECT_EQ(typed.add("2", 2401), "2");
}

}  // namespace
}  // namespace korvalin::test
