#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "abc_fixture.h"

namespace korvalin::test {
namespace {

constexpr const char* kBody = "\"C\"C D \"G\"E F |]";

TEST(AbcHeader, FieldsOfTheSong) {
  struct Case {
    const char* name;
    std::vector<std::string> header;
    std::string title = "Testlied";
    int eg = 1;
    std::optional<int> gl = std::nullopt;
    int breathPause = 5;
    int speed = 96;
  };
  const Case cases[] = {
      {"the standard header", {}},
      {"only the first T: counts", {"T:Großer Gott, wir loben dich", "T:Holy God, we praise thy name"},
       "Großer Gott, wir loben dich"},
      {"hymnal numbers", {"%%eg 316", "%%gl 380"}, "Testlied", 316, 380},
      {"breath pause 0", {"%%atempause 0"}, "Testlied", 1, std::nullopt, 0},
      {"breath pause 10", {"%%atempause 10"}, "Testlied", 1, std::nullopt, 10},
      {"a half-note beat", {"Q:1/2=48"}},
      {"a bare number", {"Q:96"}},
      {"a dotted quarter beat", {"Q:3/8=40"}, "Testlied", 1, std::nullopt, 5, 60},
      {"a tempo text before the beat", {"Q:\"Andante\" 1/4=80"}, "Testlied", 1, std::nullopt, 5, 80},
      {"the slowest speed", {"Q:1/4=50"}, "Testlied", 1, std::nullopt, 5, 50},
      {"the fastest speed", {"Q:170"}, "Testlied", 1, std::nullopt, 5, 170},
      {"other fields and comments",
       {"C:Johann Crüger", "O:Berlin", "N:nach dem Gesangbuch", "R:Choral", "Z:abgeschrieben", "% eine Bemerkung",
        "%%MIDI program 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const abc::Tune tune = readTune(abcSong(kBody, c.header));
    EXPECT_EQ(tune.title, c.title);
    EXPECT_EQ(tune.egNumber, c.eg);
    EXPECT_EQ(tune.glNumber, c.gl);
    EXPECT_EQ(tune.breathPause, c.breathPause);
    EXPECT_EQ(tune.speed, c.speed);
  }
}

TEST(AbcHeader, SourceAndSongHead) {
  const std::string text = abcSong(kBody, {"S:Melodie Johann Crüger 1647", "%%atempause 3", "Q:1/2=60"});
  EXPECT_EQ(readTune(text).source, "Melodie Johann Crüger 1647");
  const SongRecord record = buildRecord(text);
  EXPECT_EQ(record.head.Speed, 120);
  EXPECT_EQ(record.head.Atempause, 3);
}

TEST(AbcHeader, BadFieldsAreErrors) {
  struct Case {
    const char* name;
    std::vector<std::string> header;
    Where where = {};  // lines: X 1, T 2, S 3, %%eg 4, M 5, L 6, Q 7, K 8 (an added field 8, K 9)
  };
  const Case cases[] = {
      {"no title", {"-T:"}},
      {"no source", {"-S:"}},
      {"no EG number", {"-%%eg"}},
      {"no key", {"-K:"}},
      {"an EG number of 0", {"%%eg 0"}, {4}},
      {"an EG number of 1000", {"%%eg 1000"}, {4}},
      {"a breath pause of 11", {"%%atempause 11"}, {8}},
      {"a speed of 49", {"Q:1/4=49"}, {7}},
      {"a speed of 171", {"Q:171"}, {7}},
      {"half notes at 90 are 180 quarters", {"Q:1/2=90"}, {7}},
      {"an unknown key", {"K:H"}, {8}},
      {"an unknown mode", {"K:C blues"}, {8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectAt(readError(abcSong(kBody, c.header)), c.where);
  }
}

// Songs that share a tune stand in one file under all their numbers.
TEST(AbcHeader, OneTuneUnderSeveralNumbers) {
  struct Case {
    const char* name;
    std::vector<std::string> header;
    std::vector<abc::SongNumber> numbers;
  };
  const Case cases[] = {
      {"one title for all", {"%%eg 84 477 521"}, {{84, {}, "Testlied"}, {477, {}, "Testlied"}, {521, {}, "Testlied"}}},
      {"a title per number, GL numbers in the same order",
       {"T:O Welt, sieh hier dein Leben", "T:Nun ruhen alle Wälder", "%%eg 84 477", "%%gl - 101"},
       {{84, {}, "O Welt, sieh hier dein Leben"}, {477, 101, "Nun ruhen alle Wälder"}}},
      {"a GL number only for the first", {"%%eg 85 86", "%%gl 289"}, {{85, 289, "Testlied"}, {86, {}, "Testlied"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const abc::Tune tune = readTune(abcSong(kBody, c.header));
    ASSERT_EQ(tune.numbers.size(), c.numbers.size());
    for (std::size_t k = 0; k < c.numbers.size(); ++k) {
      EXPECT_EQ(tune.numbers[k].eg, c.numbers[k].eg);
      EXPECT_EQ(tune.numbers[k].gl, c.numbers[k].gl);
      EXPECT_EQ(tune.numbers[k].title, c.numbers[k].title);
    }
    EXPECT_EQ(tune.egNumber, c.numbers.front().eg);
    EXPECT_EQ(tune.title, c.numbers.front().title);
  }
  const struct {
    const char* name;
    std::vector<std::string> header;
  } wrong[] = {
      {"more GL entries than EG numbers", {"%%eg 84 477", "%%gl 1 2 3"}},
      {"two titles for three numbers", {"T:Eins", "T:Zwei", "%%eg 84 477 521"}},
      {"a word among the numbers", {"%%eg 84 und 477"}},
      {"a word among the GL numbers", {"%%eg 84 477", "%%gl - keine"}},
  };
  for (const auto& w : wrong) {
    SCOPED_TRACE(w.name);
    EXPECT_TRUE(readError(abcSong(kBody, w.header)).has_value());
  }
}

// What a text editor may do to a file must not change the song.
TEST(AbcHeader, SpacingHasNoMeaning) {
  const auto summary = [](const abc::Tune& tune) {
    std::ostringstream out;
    for (const abc::TuneNote& n : tune.notes) out << n.pitch << "/" << n.length << (n.tieToNext ? "-" : "") << " ";
    for (const abc::ChordChange& c : tune.chords) out << "@" << c.time << ":" << c.chord.value_or(-1) << " ";
    return out.str() + tune.title;
  };
  const std::string plain = abcSong("\"C\"C D- D | \"G\"G2 z G |]", {"T:Schönster Herr Jesu"});
  const std::string expected = summary(readTune(plain));

  std::string crlf;
  for (char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const struct {
    const char* name;
    std::string text;
  } variants[] = {
      {"Windows line ends", crlf},
      {"the byte-order mark that some editors write", "\xEF\xBB\xBF" + plain},
      {"a continued line", abcSong("\"C\"C D- D | \\\n\"G\"G2 z G |]", {"T:Schönster Herr Jesu"})},
      {"a comment after the notes", abcSong("\"C\"C D- D | % erste Zeile\n\"G\"G2 z G |]", {"T:Schönster Herr Jesu"})},
      {"no blanks, y spacers", abcSong("\"C\"CyD-D|\"G\"G2zG|]", {"T:Schönster Herr Jesu"})},
  };
  for (const auto& variant : variants) {
    SCOPED_TRACE(variant.name);
    EXPECT_EQ(summary(readTune(variant.text)), expected);
  }
}

}  // namespace
}  // namespace korvalin::test
