#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abc_fixture.h"

namespace korvalin::test {
namespace {

struct PitchCase {
  const char* name;
  const char* key;  // the K: field
  const char* body;
  std::vector<int> pitches;
};

TEST(AbcNotes, Pitches) {
  const PitchCase cases[] = {
      {"octave marks", "C", "C, C c c' B,, b'", {48, 60, 72, 84, 47, 95}},
      {"accidentals", "C", "^C _E =F ^^F __B", {61, 63, 65, 67, 69}},
      {"an accidental holds to the end of the bar", "C", "^F F G F | F", {66, 66, 67, 66, 65}},
      {"in every octave to the end of the bar", "C", "^F f F, | f", {66, 78, 54, 77}},
      {"a later accidental in the bar replaces it", "C", "^F _F F | F", {66, 64, 64, 65}},
      {"a natural against the key holds to the bar line", "G", "=F F | F", {65, 65, 66}},
      {"an accidental is absolute, not added to the key", "D", "_F F | F", {64, 64, 66}},
      {"G major", "G", "F G f", {66, 67, 78}},
      {"F major", "F", "B b E", {70, 82, 64}},
      {"B flat major", "Bb", "B E A e", {70, 63, 69, 75}},
      {"E flat major", "Eb", "B E A D", {70, 63, 68, 62}},
      {"E minor", "Em", "F C D", {66, 60, 62}},
      {"D minor spelled min", "Dmin", "B E", {70, 64}},
      {"F sharp minor", "F#m", "F C G D", {66, 61, 68, 62}},
      {"D dorian", "D dor", "F C B", {65, 60, 71}},
      {"A mixolydian", "A mix", "F C G", {66, 61, 67}},
      {"an inline key change", "C", "F [K:G] F", {65, 66}},
      {"a key line in the tune", "C", "F\nK:Bb\nB", {65, 70}},
      {"notes in brackets: the first is the melody", "C", "[CEG] [ec] G", {60, 76, 67}},
      {"rests as 0", "C", "C z x D", {60, 0, 0, 62}},
  };
  for (const PitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pitches(readTune(abcSong(c.body, {std::string("K:") + c.key}))), c.pitches);
  }
}

TEST(AbcNotes, OnlyTheFirstVoiceIsRead) {
  struct Case {
    const char* name;
    std::vector<std::string> header;
    const char* body;
    std::vector<int> pitches;
  };
  const Case cases[] = {
      {"a second V: line ends the tune", {}, "V:1\nC D\nV:2\nE F", {60, 62}},
      {"voices declared in the header", {"V:1", "V:2"}, "V:1\nC D\nV:2\nE F", {60, 62}},
      {"the first voice again after the second", {}, "V:1\nC\nV:2\nE\nV:1\nD", {60}},
      {"inline voice fields", {}, "[V:1] C D | [V:2] E F", {60, 62}},
      {"lyrics lines", {}, "C D\nw: Nun dan-ket\nE\nW: al-le Gott", {60, 62, 64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pitches(readTune(abcSong(c.body, c.header))), c.pitches);
  }
}

// A slur joins its notes to one syllable: every note under it after the first is
// marked, so that the checks can count syllables; ties, rests and tuplets are not.
TEST(AbcNotes, SlurMarksLaterNotes) {
  struct Case {
    const char* name;
    const char* body;
    std::vector<bool> slurred;  // per note and rest, in order
  };
  const Case cases[] = {
      {"no slur", "C D E", {false, false, false}},
      {"a slur over two notes", "C (D E) F", {false, false, true, false}},
      {"over three notes and a bar line", "(C D | E) F", {false, true, true, false}},
      {"across a line break", "C (D\nE) F", {false, false, true, false}},
      {"a rest inside stays unmarked", "(C z D)", {false, false, true}},
      {"a triplet is no slur", "(3CDE F", {false, false, false, false}},
      {"a tie is no slur", "C- C D", {false, false, false}},
      {"nested slurs", "((C D) E) F", {false, true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> slurred;
    for (const auto& note : readTune(abcSong(c.body, {"K:C"})).notes) slurred.push_back(note.slurred);
    EXPECT_EQ(slurred, c.slurred);
  }
}

}  // namespace
}  // namespace korvalin::test
