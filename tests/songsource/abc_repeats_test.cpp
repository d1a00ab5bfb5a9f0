#include <gtest/gtest.h>

#include <vector>

#include "abc_fixture.h"

namespace korvalin::test {
namespace {

TEST(AbcRepeats, PlayedOut) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<int> pitches;
  };
  const Case cases[] = {
      {"a section", "|: C D :| E", {60, 62, 60, 62, 64}},
      {"from the start without |:", "C D :| E", {60, 62, 60, 62, 64}},
      {"from |: after an opening", "C |: D :| E", {60, 62, 62, 64}},
      {"endings [1 [2", "|: C [1 D :| [2 E |]", {60, 62, 60, 64}},
      {"endings |1 :|2", "|: C |1 D :|2 E |", {60, 62, 60, 64}},
      {"a first ending of two bars", "|: C [1 D | E :| [2 F |]", {60, 62, 64, 60, 65}},
      {"music after the second ending", "|: C |1 D :|2 E || F", {60, 62, 60, 64, 65}},
      {"a second ending and one more bar", "|: C [1 D :| [2 E | F |]", {60, 62, 60, 64, 65}},
      {"::", "|: C :: D :| E", {60, 60, 62, 62, 64}},
      {":|:", "|: C :|: D :|", {60, 60, 62, 62}},
      {"two sections in a row", "|: C :| |: D :|", {60, 60, 62, 62}},
      {"over several lines", "|: C |\nD :|\nE", {60, 62, 60, 62, 64}},
      {"bar lines repeat nothing", "C | D || E |] F [| G", {60, 62, 64, 65, 67}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pitches(readTune(abcSong(c.body))), c.pitches);
  }
}

}  // namespace
}  // namespace korvalin::test
