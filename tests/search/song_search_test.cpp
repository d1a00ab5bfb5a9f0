// Finding songs by number or by any words of their captions.
#include <gtest/gtest.h>

#include "search/song_search.h"

namespace korvalin {
namespace {

// A few songs of both hymnals; five of them stand in both. EG 396 and EG 34
// are EG songs only, GL 416 has no EG song of that number.
Catalogue searchCatalogue() {
  Catalogue c;
  c.egNr = {{"------  Advent", "EG   1  Macht hoch die Tür, die Tor macht weit", "EG  34  Freuet euch, ihr Christen alle",
             "EG  45  Herbei, o ihr Gläub'gen", "------  Lob und Dank",
             "EG 316  Lobe den Herren, den mächtigen König der Ehren", "EG 331  Großer Gott, wir loben dich",
             "EG 372  Was Gott tut, das ist wohlgetan", "EG 396  Jesu, meine Freude *"},
            {0, 1, 2, 3, 0, 4, 5, 6, 7}};
  c.egAz = {{"Freuet euch, ihr Christen alle  EG  34", "Großer Gott, wir loben dich  EG 331",
             "Herbei, o ihr Gläub'gen  EG  45", "Jesu, meine Freude *  EG 396",
             "Lobe den Herren, den mächtigen König der Ehren  EG 316", "Macht hoch die Tür, die Tor macht weit  EG   1",
             "Was Gott tut, das ist wohlgetan  EG 372"},
            {2, 5, 3, 7, 4, 1, 6}};
  c.kgNr = {{"GL 218  Macht hoch die Tür, die Tor macht weit", "GL 238  Herbei, o ihr Gläub'gen",
             "GL 380  Großer Gott, wir loben dich", "GL 392  Lobe den Herren, den mächtigen König der Ehren",
             "GL 416  Was Gott tut, das ist wohlgetan"},
            {1, 2, 3, 4, 5}};
  c.kgAz = {{"Großer Gott, wir loben dich  GL 380", "Herbei, o ihr Gläub'gen  GL 238",
             "Lobe den Herren, den mächtigen König der Ehren  GL 392", "Macht hoch die Tür, die Tor macht weit  GL 218",
             "Was Gott tut, das ist wohlgetan  GL 416"},
            {3, 2, 4, 1, 5}};
  c.egPositionen.assign(7, 1);
  c.kgPositionen.assign(5, 1);
  return c;
}

std::vector<std::string> hitCaptions(const SongSearch& search, const Catalogue& c, Hymnal hymnal, SortOrder order,
                                     std::string_view typed) {
  std::vector<std::string> captions;
  const SongList& list = c.list(hymnal, order);
  for (int row : search.hits(hymnal, order, SearchQuery(typed)))
    captions.push_back(search.caption(hymnal, list.keys[static_cast<std::size_t>(row)]));
  return captions;
}

using Captions = std::vector<std::string>;

TEST(SongSearch, QueriesAndHits) {
  const Catalogue c = searchCatalogue();
  const SongSearch search(c);
  const struct {
    Hymnal hymnal;
    SortOrder order;
    std::string_view typed;
    Captions hits;
  } cases[] = {
      // umlauts typed, spelled out or left out; ß as ss; case
      {Hymnal::Eg, SortOrder::ByNumber, "tür", {"EG 1 Macht hoch die Tür, die Tor macht weit"}},
      {Hymnal::Eg, SortOrder::ByNumber, "tuer", {"EG 1 Macht hoch die Tür, die Tor macht weit"}},
      {Hymnal::Eg, SortOrder::ByNumber, "TUR", {"EG 1 Macht hoch die Tür, die Tor macht weit"}},
      {Hymnal::Eg, SortOrder::ByNumber, "koenig maechtig", {"EG 316 Lobe den Herren, den mächtigen König der Ehren"}},
      {Hymnal::Eg, SortOrder::ByNumber, "gross gott", {"EG 331 Großer Gott, wir loben dich"}},
      {Hymnal::Eg, SortOrder::ByNumber, "GROẞER", {"EG 331 Großer Gott, wir loben dich"}},
      // punctuation and apostrophes
      {Hymnal::Eg, SortOrder::ByNumber, "jesu meine freude", {"EG 396 Jesu, meine Freude"}},
      {Hymnal::Eg, SortOrder::ByNumber, "jesu, meine freude!", {"EG 396 Jesu, meine Freude"}},
      {Hymnal::Eg, SortOrder::ByNumber, "glaubgen", {"EG 45 Herbei, o ihr Gläub'gen"}},
      {Hymnal::Eg, SortOrder::ByNumber, "gläub’gen", {"EG 45 Herbei, o ihr Gläub'gen"}},
      // words in another order, parts of words, every word needed
      {Hymnal::Eg, SortOrder::ByNumber, "gott loben", {"EG 331 Großer Gott, wir loben dich"}},
      {Hymnal::Eg, SortOrder::ByNumber, "loben gott", {"EG 331 Großer Gott, wir loben dich"}},
      {Hymnal::Eg, SortOrder::ByNumber, "gott", {"EG 331 Großer Gott, wir loben dich", "EG 372 Was Gott tut, das ist wohlgetan"}},
      {Hymnal::Eg, SortOrder::ByNumber, "gott freude", {}},
      {Hymnal::Eg, SortOrder::ByNumber, "christen freuet", {"EG 34 Freuet euch, ihr Christen alle"}},
      // numbers: the start of the number in this hymnal, leading zeros do not count
      {Hymnal::Eg, SortOrder::ByNumber, "3",
       {"EG 34 Freuet euch, ihr Christen alle", "EG 316 Lobe den Herren, den mächtigen König der Ehren",
        "EG 331 Großer Gott, wir loben dich", "EG 372 Was Gott tut, das ist wohlgetan", "EG 396 Jesu, meine Freude"}},
      {Hymnal::Eg, SortOrder::ByNumber, "33", {"EG 331 Großer Gott, wir loben dich"}},
      {Hymnal::Eg, SortOrder::ByNumber, "045", {"EG 45 Herbei, o ihr Gläub'gen"}},
      {Hymnal::Eg, SortOrder::ByNumber, "3 gott", {"EG 331 Großer Gott, wir loben dich", "EG 372 Was Gott tut, das ist wohlgetan"}},
      {Hymnal::Eg, SortOrder::ByNumber, "eg 316", {"EG 316 Lobe den Herren, den mächtigen König der Ehren"}},
      {Hymnal::Eg, SortOrder::ByNumber, "16", {}},
      {Hymnal::Eg, SortOrder::ByNumber, "3160", {}},
      // a number of the other hymnal is not this hymnal's number
      {Hymnal::Eg, SortOrder::ByNumber, "416", {}},
      {Hymnal::Kg, SortOrder::ByNumber, "416", {"GL 416 Was Gott tut, das ist wohlgetan"}},
      // songs of both hymnals are found by either caption
      {Hymnal::Eg, SortOrder::ByNumber, "gl",
       {"EG 1 Macht hoch die Tür, die Tor macht weit", "EG 45 Herbei, o ihr Gläub'gen",
        "EG 316 Lobe den Herren, den mächtigen König der Ehren", "EG 331 Großer Gott, wir loben dich",
        "EG 372 Was Gott tut, das ist wohlgetan"}},
      {Hymnal::Kg, SortOrder::ByNumber, "eg 33", {}},
      // the order of the list stays
      {Hymnal::Eg, SortOrder::Alphabetical, "gott", {"EG 331 Großer Gott, wir loben dich", "EG 372 Was Gott tut, das ist wohlgetan"}},
      {Hymnal::Kg, SortOrder::Alphabetical, "o", {"GL 380 Großer Gott, wir loben dich", "GL 238 Herbei, o ihr Gläub'gen",
                                                  "GL 392 Lobe den Herren, den mächtigen König der Ehren",
                                                  "GL 218 Macht hoch die Tür, die Tor macht weit",
                                                  "GL 416 Was Gott tut, das ist wohlgetan"}},
      // no hit
      {Hymnal::Eg, SortOrder::ByNumber, "stern", {}},
      {Hymnal::Kg, SortOrder::ByNumber, "freude", {}},
  };
  for (const auto& c2 : cases) {
    SCOPED_TRACE(std::string(hymnalKey(c2.hymnal)) + " " + std::to_string(static_cast<int>(c2.order)) + " \"" +
                 std::string(c2.typed) + "\"");
    EXPECT_EQ(hitCaptions(search, c, c2.hymnal, c2.order, c2.typed), c2.hits);
  }
}

// Nothing typed, or only blanks and punctuation: every row, the headings too.
TEST(SongSearch, EmptyQueryKeepsEveryRow) {
  const Catalogue c = searchCatalogue();
  const SongSearch search(c);
  for (std::string_view typed : {"", "   ", ", - !"}) {
    SCOPED_TRACE(std::string(typed));
    EXPECT_TRUE(SearchQuery(typed).empty());
    EXPECT_EQ(search.hits(Hymnal::Eg, SortOrder::ByNumber, SearchQuery(typed)).size(), c.egNr.size());
  }
  // A query that every title would match still leaves the headings out.
  const std::vector<int> rows = search.hits(Hymnal::Eg, SortOrder::ByNumber, SearchQuery("e"));
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 5, 6, 7, 8}));
}

TEST(SongSearch, OtherNumber) {
  const Catalogue c = searchCatalogue();
  const SongSearch search(c);
  EXPECT_EQ(search.otherNumber(Hymnal::Eg, 4),
            (OtherNumber{Hymnal::Kg, 4, "GL 392 Lobe den Herren, den mächtigen König der Ehren"}));
  EXPECT_EQ(search.otherNumber(Hymnal::Kg, 5), (OtherNumber{Hymnal::Eg, 6, "EG 372 Was Gott tut, das ist wohlgetan"}));
  EXPECT_EQ(search.otherNumber(Hymnal::Eg, 7), std::nullopt);  // EG 396 only
  EXPECT_EQ(search.otherNumber(Hymnal::Eg, 0), std::nullopt);
  EXPECT_EQ(search.otherNumber(Hymnal::Kg, 99), std::nullopt);
}

// A title twice in a hymnal names two songs: neither is linked to the other hymnal.
TEST(SongSearch, TitleTwiceLinksNothing) {
  Catalogue c = searchCatalogue();
  c.egNr.texts.push_back("EG 999  Großer Gott, wir loben dich");
  c.egNr.keys.push_back(8);
  c.egPositionen.push_back(1);
  const SongSearch search(c);
  EXPECT_EQ(search.otherNumber(Hymnal::Eg, 5), std::nullopt);
  EXPECT_EQ(search.otherNumber(Hymnal::Kg, 3), std::nullopt);
  EXPECT_EQ(hitCaptions(search, c, Hymnal::Eg, SortOrder::ByNumber, "gross gott").size(), 2u);
}

// Keys outside the position table, as a damaged list could hold, are no songs.
TEST(SongSearch, KeysOutsideTheTable) {
  Catalogue c = searchCatalogue();
  c.kgNr.texts.push_back("GL 999  Fremd");
  c.kgNr.keys.push_back(2'000'000'000);
  const SongSearch search(c);
  EXPECT_TRUE(hitCaptions(search, c, Hymnal::Kg, SortOrder::ByNumber, "fremd").empty());
  EXPECT_EQ(search.caption(Hymnal::Kg, 2'000'000'000), "");
}

}  // namespace
}  // namespace korvalin
