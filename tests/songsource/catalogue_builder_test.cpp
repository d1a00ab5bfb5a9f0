#include "songsource/catalogue_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "abc_fixture.h"
#include "songdata/caption.h"
#include "songdata/german_collation.h"

namespace korvalin::test {
namespace {

// A song whose record tells it apart from every other: its speed is its EG number.
abc::SongSource songSource(int eg, std::string title, std::optional<int> gl = std::nullopt) {
  abc::SongSource song;
  song.file = "lied-" + std::to_string(eg) + ".abc";
  song.tune.title = std::move(title);
  song.tune.egNumber = eg;
  song.tune.glNumber = gl;
  song.record.head.Speed = eg;
  song.record.melodie = {event(0, 0), event(60 + eg % 40, 4), event(0, 0)};
  song.record.begleitung = {event(-1, 0), event(0, 2), event(21, 2), event(-1, 0)};
  return song;
}

DataFileContent catalogueOf(const std::vector<abc::SongSource>& songs) {
  auto result = abc::buildCatalogue(songs);
  if (const auto* error = std::get_if<abc::CatalogueError>(&result)) {
    ADD_FAILURE() << error->file << ": " << error->error.message;
    return {};
  }
  return std::get<DataFileContent>(std::move(result));
}

TEST(CatalogueLabels, NumberRightAligned) {
  EXPECT_EQ(abc::egLabel(316), "EG 316");
  EXPECT_EQ(abc::egLabel(46), "EG  46");
  EXPECT_EQ(abc::egLabel(1), "EG   1");
  EXPECT_EQ(abc::glLabel(380), "GL 380");
  EXPECT_EQ(abc::glLabel(7), "GL   7");
}

TEST(GermanCollation, SortsAsAnIndexDoes) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case ordered[] = {
      {"Ach bleib mit deiner Gnade", "Äpfel vom Baum"},          // ä as a, not after z
      {"Allein Gott in der Höh sei Ehr", "Äpfel vom Baum"},      // ä as a, not as ae
      {"Äpfel vom Baum", "Aus tiefer Not"},
      {"aus meines Herzens Grunde", "Befiehl du deine Wege"},    // case ignored
      {"Grosse Freude", "Großer Gott, wir loben dich"},          // ß as ss
      {"Großer Gott, wir loben dich", "Grossvaters Lied"},       // ß as ss, not after z
      {"Jesu, meine Freude", "Jesu meines Lebens Leben"},        // the comma ignored
      {"Lob Gott getrost mit Singen", "Lobe den Herren"},        // the end of a word first
      {"O dass ich tausend Zungen hätte", "Ö Freude"},
      {"Wie soll ich dich empfangen", "Wir pflügen"},
  };
  for (const Case& c : ordered) {
    SCOPED_TRACE(std::string(c.before) + " < " + c.after);
    EXPECT_LT(germanSortKey(c.before), germanSortKey(c.after));
  }
  const Case same[] = {
      {"Großer Gott", "grosser gott"},
      {"O Haupt voll Blut", "O Haupt, voll Blut!"},
      {"Üb immer Treu", "ub immer treu"},
      {"Nun danket alle Gott", "Nun danket alle Gott."},
  };
  for (const Case& c : same) {
    SCOPED_TRACE(std::string(c.before) + " = " + c.after);
    EXPECT_EQ(germanSortKey(c.before), germanSortKey(c.after));
  }
}

// The songs in file order, not in any list order.
std::vector<abc::SongSource> sampleSongs() {
  return {
      songSource(361, "Befiehl du deine Wege", 418),
      songSource(1, "Macht hoch die Tür"),
      songSource(331, "Großer Gott, wir loben dich", 380),
      songSource(46, "Äpfel vom Baum"),
      songSource(396, "Jesu, meine Freude", 7),
      songSource(347, "Ach bleib mit deiner Gnade"),
  };
}

// The EG number of each title of sampleSongs(), which is also the speed of its record.
int egNumberOf(const std::string& title) {
  for (const abc::SongSource& song : sampleSongs())
    if (song.tune.title == title) return song.tune.egNumber;
  ADD_FAILURE() << "no song titled " << title;
  return 0;
}

// Every entry's key leads to the song it names, and both lists of the hymnal
// give the same caption for the same key.
void expectKeysFindTheirSongs(const SongList& byNumber, const SongList& alphabetical,
                              const std::vector<SongRecord>& songs) {
  ASSERT_EQ(byNumber.keys.size(), byNumber.texts.size());
  ASSERT_EQ(alphabetical.keys.size(), alphabetical.texts.size());
  ASSERT_EQ(alphabetical.size(), byNumber.size());
  std::map<std::int32_t, std::string> captionOfKey;
  for (std::size_t i = 0; i < byNumber.size(); ++i) {
    SCOPED_TRACE(byNumber.texts[i]);
    const std::int32_t key = byNumber.keys[i];
    ASSERT_GE(key, 1);
    ASSERT_LE(static_cast<std::size_t>(key), songs.size());
    EXPECT_EQ(songs[key - 1].head.Speed, egNumberOf(textFromNinthCharacter(byNumber.texts[i])));
    EXPECT_TRUE(captionOfKey.emplace(key, captionFromEntry(byNumber.texts[i], SortOrder::ByNumber)).second)
        << "key used twice";
  }
  for (std::size_t i = 0; i < alphabetical.size(); ++i) {
    SCOPED_TRACE(alphabetical.texts[i]);
    EXPECT_EQ(captionFromEntry(alphabetical.texts[i], SortOrder::Alphabetical), captionOfKey[alphabetical.keys[i]]);
  }
}

TEST(Catalogue, ByNumberListsInNumberOrder) {
  const DataFileContent content = catalogueOf(sampleSongs());
  EXPECT_EQ(content.egNr.texts,
            (std::vector<std::string>{"EG   1  Macht hoch die Tür", "EG  46  Äpfel vom Baum",
                                      "EG 331  Großer Gott, wir loben dich", "EG 347  Ach bleib mit deiner Gnade",
                                      "EG 361  Befiehl du deine Wege", "EG 396  Jesu, meine Freude"}));
  // Only the songs with a GL number, under that number.
  EXPECT_EQ(content.kgNr.texts,
            (std::vector<std::string>{"GL   7  Jesu, meine Freude", "GL 380  Großer Gott, wir loben dich",
                                      "GL 418  Befiehl du deine Wege"}));
}

TEST(Catalogue, AlphabeticalOrder) {
  const DataFileContent content = catalogueOf(sampleSongs());
  const auto titles = [](const SongList& list) {
    std::vector<std::string> out;
    for (const std::string& text : list.texts)
      out.push_back(textFromNinthCharacter(captionFromEntry(text, SortOrder::Alphabetical)));
    return out;
  };
  EXPECT_EQ(titles(content.egAz),
            (std::vector<std::string>{"Ach bleib mit deiner Gnade", "Äpfel vom Baum", "Befiehl du deine Wege",
                                      "Großer Gott, wir loben dich", "Jesu, meine Freude", "Macht hoch die Tür"}));
  EXPECT_EQ(titles(content.kgAz),
            (std::vector<std::string>{"Befiehl du deine Wege", "Großer Gott, wir loben dich", "Jesu, meine Freude"}));
}

TEST(Catalogue, SameKeyInBothLists) {
  const DataFileContent content = catalogueOf(sampleSongs());
  {
    SCOPED_TRACE("EG");
    expectKeysFindTheirSongs(content.egNr, content.egAz, content.egSongs);
  }
  {
    SCOPED_TRACE("GL");
    expectKeysFindTheirSongs(content.kgNr, content.kgAz, content.kgSongs);
  }
}

TEST(Catalogue, ANumberUsedTwiceIsAnError) {
  struct Case {
    const char* name;
    abc::SongSource twin;  // shares a number with a song of sampleSongs()
    std::string other;     // the file of that song; the message may name either
  };
  const Case cases[] = {
      {"EG number", songSource(331, "Großer Gott (zweite Fassung)"), "lied-331.abc"},
      {"GL number", songSource(900, "Jesu, meine Freude (Satz 2)", 7), "lied-396.abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<abc::SongSource> songs = sampleSongs();
    songs.push_back(c.twin);
    songs.back().file = "zweite-fassung.abc";
    const auto result = abc::buildCatalogue(songs);
    const auto* error = std::get_if<abc::CatalogueError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->file == songs.back().file || error->file == c.other) << error->file;
    EXPECT_FALSE(error->error.message.empty());
  }
}

}  // namespace
}  // namespace korvalin::test
