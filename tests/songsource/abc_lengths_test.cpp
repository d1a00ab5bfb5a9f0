#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "abc_fixture.h"

namespace korvalin::test {
namespace {

// The L: field of a case; nullptr leaves the header without one.
std::vector<std::string> unitChange(const char* unit) {
  return {unit ? std::string("L:") + unit : std::string("-L:")};
}

TEST(AbcLengths, LengthsInSixteenths) {
  struct Case {
    const char* name;
    const char* unit;
    const char* body;
    std::vector<std::int64_t> lengths;
  };
  const Case cases[] = {
      {"multiples of a quarter", "1/4", "C C2 C3 C/2 C/ C// C3/2 C/4", {4, 8, 12, 2, 2, 1, 6, 1}},
      {"multiples of an eighth", "1/8", "C C2 C/2 C3/2 C4", {2, 4, 1, 3, 8}},
      {"multiples of a sixteenth", "1/16", "C C4 C3", {1, 4, 3}},
      {"multiples of a half", "1/2", "C C/2 C/4", {8, 4, 2}},
      {"an eighth without L:", nullptr, "C C2", {2, 4}},
      {"rests", "1/4", "C z2 x/2", {4, 8, 2}},
      {"inline L:", "1/4", "C [L:1/8] C", {4, 2}},
      {"notes in brackets", "1/4", "[CE]2 [C2E2]", {8, 8}},
      {"broken rhythm >", "1/4", "C>D", {6, 2}},
      {"broken rhythm <", "1/4", "C<D", {2, 6}},
      {"broken rhythm >>", "1/4", "C>>D", {7, 1}},
      {"broken rhythm <<", "1/4", "C<<D", {1, 7}},
      {"broken rhythm of eighths", "1/8", "C>D E<F", {3, 1, 1, 3}},
      {"broken rhythm of longer notes", "1/8", "C2>D2", {6, 2}},
      {"triplet of eighths", "1/8", "(3CDE F", {1, 2, 1, 2}},
      {"triplet of quarters", "1/4", "(3CDE", {3, 2, 3}},
      {"triplet of halves", "1/4", "(3C2D2E2", {5, 6, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(lengths(readTune(abcSong(c.body, unitChange(c.unit)))), c.lengths);
  }
}

TEST(AbcLengths, OddLengthIsError) {
  struct Case {
    const char* name;
    const char* unit;
    const char* body;
    Where where;
  };
  const Case cases[] = {
      {"a thirty-second", "1/8", "C D C//", {kFirstBodyLine, 5}},
      {"three halves of a sixteenth", "1/16", "C C3/2", {kFirstBodyLine, 3}},
      {"on the second line", "1/4", "C D |\nE C/8", {kFirstBodyLine + 1, 3}},
      {"a dotted sixteenth", "1/16", "C>D", {kFirstBodyLine, 1, 3}},
      {"a triplet of no whole length", "1/8", "C (3CDE/", {kFirstBodyLine, 3, 8}},
      {"a triplet too short for sixteenths", "1/16", "C (3CDE", {kFirstBodyLine, 3, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectAt(readError(abcSong(c.body, unitChange(c.unit))), c.where);
  }
}

}  // namespace
}  // namespace korvalin::test
