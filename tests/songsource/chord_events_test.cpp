#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "abc_fixture.h"
#include "songsource/abc_symbols.h"

namespace korvalin::test {
namespace {

// Chord numbers of the lower octave are 3 x root + kind (0 major, 1 minor, 2 seventh);
// the upper octave adds 36.
TEST(ChordSymbols, EveryRoot) {
  struct Case {
    const char* symbol;
    std::optional<int> chord;
  };
  const Case cases[] = {
      {"C", 0},      {"Cm", 1},      {"C7", 2},        {"Cmin", 1},      {"C#", 3},
      {"Db", 3},     {"E", 12},      {"F#m", 19},      {"Gb7", 20},      {"Am", 28},
      {"Bb", 30},    {"B7", 35},     {"Eb7", 11},      {"G/B", 21},      {"Am/C", 28},
      {"D7/F#", 8},  {"Cdim", {}},   {"Cmaj7", {}},    {"Csus4", {}},    {"Caug", {}},
      {"C9", {}},    {"Cm7", {}},    {"H", {}},        {"c", {}},        {"", {}},
      {"G/", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(abc::parseChordSymbol(c.symbol), c.chord);
  }
}

struct ChordCase {
  const char* name;
  const char* body;
  std::vector<NotenEintrag> chords;
};

TEST(ChordEvents, LastUntilNext) {
  // Top notes of the upper octave: C 67, G 74, G7 77, F 72, Am 76, F#m 73, Bb 77, Eb7 73.
  const ChordCase cases[] = {
      {"a chord lasts until the next symbol", "\"C\"c d \"G\"B c \"C\"c",
       {event(36, 8), event(21, 8), event(36, 4)}},
      {"upper octave when its top note equals the lowest melody note", "\"C\"G \"G\"d",
       {event(36, 4), event(57, 4)}},
      {"lower octave one semitone below", "\"C\"^F \"G\"^c", {event(0, 4), event(21, 4)}},
      {"the lowest melody note under the chord counts, not the first", "\"C\"c F e \"G\"g",
       {event(0, 12), event(57, 4)}},
      {"minor and seventh chords with their own top note", "\"Am\"e \"G7\"f \"Am\"^d \"G7\"e",
       {event(64, 4), event(59, 4), event(28, 4), event(23, 4)}},
      {"sharps and flats", "\"F#m\"a \"Bb\"f \"Eb7\"B", {event(55, 4), event(66, 4), event(11, 4)}},
      {"a slash bass counts as its chord", "\"G/B\"d \"C/E\"c", {event(57, 4), event(36, 4)}},
      {"a note tied into the chord sounds under it", "\"C\"c2- \"F\"c2 \"G\"B",
       {event(36, 8), event(51, 8), event(21, 4)}},
      {"a chord may start on a rest", "\"C\"c \"G\"z B", {event(36, 4), event(21, 8)}},
      {"N.C. stops the accompaniment", "\"C\"c \"N.C.\"d e \"G\"B", {event(36, 4), event(-1, 8), event(21, 4)}},
      {"annotations are no chords", "\"C\"\"^Refrain\"c \"_leise\"d \"<(\"e \">)\"c \"@x\"d \"G\"B",
       {event(36, 20), event(21, 4)}},
      {"chords repeat with their section", "|: \"C\"c \"G\"B :|",
       {event(36, 4), event(21, 4), event(36, 4), event(21, 4)}},
      {"the last chord ends with the last note", "\"C\"c \"G\"B z2 |]", {event(36, 4), event(21, 4)}},
  };
  for (const ChordCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chordEvents(buildRecord(abcSong(c.body))), c.chords);
  }
}

TEST(ChordEvents, UnplayableErrors) {
  struct Case {
    const char* name;
    const char* body;
    Where where;
  };
  // The column of a wrong symbol may name its opening quote or its first letter.
  const Case cases[] = {
      {"a diminished chord", "\"C\"C \"Cdim\"D", {kFirstBodyLine, 6, 7}},
      {"a major seventh", "\"C\"C \"Cmaj7\"D", {kFirstBodyLine, 6, 7}},
      {"a suspended chord", "\"C\"C D |\n\"Gsus4\"D", {kFirstBodyLine + 1, 1, 2}},
      {"columns count characters, not bytes", "\"^Schluß\"\"C\"C \"G\"D \"Am7\"E", {kFirstBodyLine, 20, 21}},
      {"the first note without a chord", "C \"G\"D", {kFirstBodyLine, 1}},
      {"the first note with an annotation only", "\"^Anfang\"C \"G\"D", {kFirstBodyLine, 1, 10}},
      {"the first note with N.C.", "\"N.C.\"C \"G\"D", {kFirstBodyLine, 1, 7}},
      {"only one chord", "\"C\"C D E", {}},
      {"one chord and N.C. after it", "\"C\"C \"N.C.\"D E", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectAt(buildError(abcSong(c.body)), c.where);
  }
}

TEST(BreathMarks, NoteAndChord) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<NotenEintrag> melody;
    std::vector<NotenEintrag> chords;
  };
  const Case cases[] = {
      {"a chord ending with the note", "\"C\"c !breath!c \"G\"B c",
       {event(72, 4), event(72, 4, 1), event(71, 4), event(72, 4)}, {event(36, 8, 1), event(21, 8)}},
      {"a chord going on is divided", "\"C\"c Hc e \"G\"d'",
       {event(72, 4), event(72, 4, 1), event(76, 4), event(86, 4)}, {event(36, 8, 1), event(36, 4), event(57, 4)}},
      {"a fermata", "\"C\"c !fermata!e \"G\"d c",
       {event(72, 4), event(76, 4, 1), event(74, 4), event(72, 4)}, {event(36, 8, 1), event(21, 8)}},
      {"the mark before the chord symbol", "\"C\"c !breath!\"G\"d e \"C\"c",
       {event(72, 4), event(74, 4, 1), event(76, 4), event(72, 4)},
       {event(36, 4), event(57, 4, 1), event(57, 4), event(36, 4)}},
      {"a breath before a rest is dropped", "\"C\"c Hd z \"G\"B",
       {event(72, 4), event(74, 4), event(0, 4), event(71, 4)}, {event(36, 12), event(21, 4)}},
      {"the last note's mark is cleared", "\"C\"c \"G\"HB", {event(72, 4), event(71, 4)},
       {event(36, 4), event(21, 4)}},
      {"also before trailing rests", "\"C\"c \"G\"!breath!B z |]", {event(72, 4), event(71, 4)},
       {event(36, 4), event(21, 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SongRecord record = buildRecord(abcSong(c.body));
    EXPECT_EQ(melodyEvents(record), c.melody);
    EXPECT_EQ(chordEvents(record), c.chords);
  }
}

}  // namespace
}  // namespace korvalin::test
