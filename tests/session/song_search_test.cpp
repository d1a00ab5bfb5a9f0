// The search field's decisions: which rows show, the other hymnal's line,
// where Enter and Down lead, and the other number of a song of both hymnals.
#include "session_fixture.h"

namespace korvalin::test {
namespace {

using SessionSearch = SessionTest;

std::vector<int> shownRows(const Session& s, SongListId list) {
  std::vector<int> rows;
  for (int row = 0; row < static_cast<int>(s.catalogue().list(list.hymnal, list.order).size()); ++row)
    if (s.rowShown(list, row)) rows.push_back(row);
  return rows;
}

TEST_F(SessionSearch, FiltersInListOrder) {
  const struct {
    std::string_view typed;
    std::vector<int> egNr, egAz, kgNr;
  } cases[] = {
      {"", {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4}, {0, 1}},
      {"gott", {smallEgNr::kEg321}, {smallEgAz::kEg321}, {smallKgNr::kKg218, smallKgNr::kKg405}},
      {"herze FROH", {smallEgNr::kEg036}, {smallEgAz::kEg036}, {}},
      {"3", {smallEgNr::kEg036, smallEgNr::kEg316, smallEgNr::kEg321}, {smallEgAz::kEg036, smallEgAz::kEg316, smallEgAz::kEg321}, {}},
      {"sterne", {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed));
    session().setSearchText(c.typed);
    EXPECT_EQ(session().searchText(), c.typed);
    EXPECT_EQ(shownRows(session(), kEgNr), c.egNr);
    EXPECT_EQ(shownRows(session(), kEgAz), c.egAz);
    EXPECT_EQ(shownRows(session(), kKgNr), c.kgNr);
  }
}

TEST_F(SessionSearch, ReportsOnlyRealChanges) {
  changes_ = 0;
  session().setSearchText("gott");
  EXPECT_EQ(changes_, SearchChanged);
  changes_ = 0;
  session().setSearchText("gott");
  EXPECT_EQ(changes_, 0u);
}

// No hit here, hits there: one line names the first, and choosing it switches
// the hymnal and opens that song. With hits here, or none anywhere, no line.
TEST_F(SessionSearch, OtherHymnalLine) {
  session().setSearchText("gross");
  EXPECT_EQ(session().otherHymnalLine(), "Im Gotteslob: KG 218 Großer Gott, wir loben dich");
  session().setSearchText("2");
  EXPECT_EQ(session().otherHymnalLine(), "Im Gotteslob: KG 218 Großer Gott, wir loben dich");
  session().setSearchText("4");
  EXPECT_EQ(session().otherHymnalLine(), "Im Gotteslob: KG 405 Nun danket alle Gott");
  session().setSearchText("o");  // hits here
  EXPECT_EQ(session().otherHymnalLine(), "");
  session().setSearchText("sterne");
  EXPECT_EQ(session().otherHymnalLine(), "");
  EXPECT_EQ(session().chooseOtherHymnalHit(), std::nullopt);
  EXPECT_EQ(session().hymnal(), Hymnal::Eg);

  session().chooseHymnal(Hymnal::Kg);
  session().setSearchText("herren");
  EXPECT_EQ(session().otherHymnalLine(), "Im Evangelischen Gesangbuch: EG 316 Lobe den Herren, den mächtigen König der Ehren");
  session().setSearchText("e");  // KG has hits: Großer, Nun danket
  EXPECT_EQ(session().otherHymnalLine(), "");

  session().chooseHymnal(Hymnal::Eg);
  session().setSearchText("gross");
  changes_ = 0;
  EXPECT_EQ(session().chooseOtherHymnalHit(), std::nullopt);
  EXPECT_EQ(session().hymnal(), Hymnal::Kg);
  EXPECT_EQ(session().selectedRow(kKgNr), smallKgNr::kKg218);
  EXPECT_EQ(session().selectedRow(kKgAz), smallKgAz::kKg218);
  EXPECT_EQ(caption(), smallCaption::kKg218);
  EXPECT_TRUE(changes_ & HymnalChanged);
  EXPECT_EQ(session().searchText(), "gross");  // the list there shows the hit
}

TEST_F(SessionSearch, MoreHitsAreCounted) {
  EXPECT_EQ(inOtherHymnal(Hymnal::Kg, "GL 416 Was Gott tut, das ist wohlgetan", 2),
            "Im Gotteslob: GL 416 Was Gott tut, das ist wohlgetan und 2 weitere");
  session().chooseHymnal(Hymnal::Kg);
  session().setSearchText("3");
  EXPECT_EQ(session().otherHymnalLine(), "Im Evangelischen Gesangbuch: EG 036 Fröhlich soll mein Herze springen und 2 weitere");
}

TEST_F(SessionSearch, EnterOpensTheFirstHit) {
  session().chooseSortOrder(SortOrder::Alphabetical);
  session().setSearchText("e");
  EXPECT_EQ(session().chooseFirstHit(), std::nullopt);
  EXPECT_EQ(session().selectedRow(kEgAz), smallEgAz::kEg036);
  EXPECT_EQ(caption(), smallCaption::kEg036);

  session().setSearchText("gross");  // only in the other hymnal
  EXPECT_EQ(session().chooseFirstHit(), std::nullopt);
  EXPECT_EQ(session().hymnal(), Hymnal::Kg);
  EXPECT_EQ(caption(), smallCaption::kKg218);

  session().setSearchText("");  // nothing typed: nothing chosen
  session().chooseFirstHit();
  EXPECT_EQ(caption(), smallCaption::kKg218);
}

// Down goes to the selected song when it is a hit, else to the first hit.
TEST_F(SessionSearch, DownEntersTheList) {
  session().chooseSong(kEgNr, smallEgNr::kEg316);
  session().setSearchText("e");
  EXPECT_EQ(session().rowForEnteringList(), smallEgNr::kEg316);
  session().setSearchText("nun");
  EXPECT_EQ(session().rowForEnteringList(), smallEgNr::kEg321);
  session().setSearchText("sterne");
  EXPECT_EQ(session().rowForEnteringList(), -1);
  EXPECT_EQ(caption(), smallCaption::kEg316);  // looking is not choosing
}

TEST_F(SessionSearch, OtherNumberOfBoth) {
  EXPECT_EQ(session().otherNumberText(kEgNr, smallEgNr::kEg321), "Im Gotteslob: KG 405");
  EXPECT_EQ(session().otherNumberText(kEgAz, smallEgAz::kEg321), "Im Gotteslob: KG 405");
  EXPECT_EQ(session().otherNumberText(kKgNr, smallKgNr::kKg405), "Im Evangelischen Gesangbuch: EG 321");
  EXPECT_EQ(session().otherNumberText(kEgNr, smallEgNr::kEg001), "");
  EXPECT_EQ(session().otherNumberText(kEgNr, smallEgNr::kAdvent), "");
  EXPECT_EQ(session().otherNumberText(kEgNr, 99), "");
}

}  // namespace
}  // namespace korvalin::test
