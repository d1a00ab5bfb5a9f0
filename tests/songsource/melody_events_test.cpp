#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "abc_fixture.h"

namespace korvalin::test {
namespace {

struct MelodyCase {
  const char* name;
  const char* body;
  std::vector<NotenEintrag> melody;
};

TEST(MelodyEvents, TiesAndRests) {
  const MelodyCase cases[] = {
      {"a tied pair", "\"C\"C2- C2 \"G\"D", {event(60, 8, 0, 1), event(60, 8), event(62, 4)}},
      {"a tie over the bar line", "\"C\"C- | C \"G\"D", {event(60, 4, 0, 1), event(60, 4), event(62, 4)}},
      {"a tie of a note with an accidental", "\"C\"^C- C \"G\"D", {event(61, 4, 0, 1), event(61, 4), event(62, 4)}},
      {"a chain of three: one pair with the rest summed", "\"C\"C- C2- C \"G\"D",
       {event(60, 4, 0, 1), event(60, 12), event(62, 4)}},
      // The program joins a tied pair into its first event and keeps that one's mark.
      {"a breath at the end of a tied note marks its first event", "\"C\"C2- HC2 \"G\"D",
       {event(60, 8, 1, 1), event(60, 8), event(62, 4)}},
      {"rests in a row become one", "\"C\"C z z/2 | x \"G\"D", {event(60, 4), event(0, 10), event(62, 4)}},
      {"trailing rests are dropped", "\"C\"C \"G\"D z z2 |]", {event(60, 4), event(62, 4)}},
      {"the lowest and highest notes a transposition keeps in range", "\"C\"B,,,,, \"G\"^g'''",
       {event(11, 4), event(116, 4)}},
  };
  for (const MelodyCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(melodyEvents(buildRecord(abcSong(c.body))), c.melody);
  }
}

TEST(MelodyEvents, UnplayableErrors) {
  struct Case {
    const char* name;
    const char* body;
    Where where;
  };
  const Case cases[] = {
      {"a tie to another pitch", "\"C\"C- D \"G\"E", {kFirstBodyLine, 4}},
      {"a tie to a rest", "\"C\"C- z \"G\"E", {kFirstBodyLine, 4}},
      {"a leading rest", "z \"C\"C \"G\"D", {kFirstBodyLine, 1}},
      {"a leading rest with the first chord", "\"C\"z C \"G\"D", {kFirstBodyLine, 1, 4}},
      {"note 10", "\"C\"C \"G\"D _B,,,,,", {kFirstBodyLine, 11}},
      {"note 117", "\"C\"C \"G\"D a'''", {kFirstBodyLine, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectAt(buildError(abcSong(c.body)), c.where);
  }
}

// `count` notes, each its own event, the first two with chords.
std::string melodyOf(int count) {
  std::string body = "\"C\"C \"G\"D";
  for (int i = 2; i < count; ++i) body += " E";
  return body;
}

// `count` chords: the first on a note, then chords on rests that join into one
// melody event, and the last on the closing note.
std::string accompanimentOf(int count) {
  std::string body = "\"C\"C";
  for (int i = 2; i < count; ++i) body += i % 2 ? " \"F\"z" : " \"G\"z";
  return body + " \"Am\"E";
}

TEST(MelodyEvents, AtMost199Events) {
  struct Case {
    const char* name;
    std::string body;
    bool accepted;
  };
  const Case cases[] = {
      {"199 melody events", melodyOf(199), true},
      {"200 melody events", melodyOf(200), false},
      {"199 chords", accompanimentOf(199), true},
      {"200 chords", accompanimentOf(200), false},
      {"199 melody events played out from a repeat", "|: " + melodyOf(99) + " :| F", true},
      {"200 melody events played out from a repeat", "|: " + melodyOf(100) + " :|", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = abcSong(c.body);
    if (c.accepted) {
      // Events 1 to 199 and the leading and trailing event: the fixture is at the limit.
      const SongRecord record = buildRecord(text);
      EXPECT_EQ(std::max(record.melodie.size(), record.begleitung.size()), 201u);
    } else {
      expectAt(buildError(text), {});
    }
  }
}

}  // namespace
}  // namespace korvalin::test
