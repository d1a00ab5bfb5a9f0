#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include "songdata/catalogue.h"

namespace korvalin {
namespace {

Catalogue twoHymnals() {
  Catalogue c;
  c.egNr = {{"EG 001  A"}, {1}};
  c.egAz = {{"A  EG 001", "B  EG 002"}, {1, 2}};
  c.kgNr = {{"KG 001  C", "KG 002  D", "KG 003  E"}, {1, 2, 3}};
  c.kgAz = {{}, {}};
  c.egPositionen = {1001, 2002};
  c.kgPositionen = {3003};
  return c;
}

TEST(CatalogueLookup, PositionOfKey) {
  struct Case {
    Hymnal hymnal;
    std::int32_t key;
    std::optional<std::int32_t> position;
  };
  const Case cases[] = {
      {Hymnal::Eg, 1, 1001},
      {Hymnal::Eg, 2, 2002},
      {Hymnal::Kg, 1, 3003},
      {Hymnal::Eg, 0, std::nullopt},  // no song
      {Hymnal::Eg, -1, std::nullopt},
      {Hymnal::Eg, 3, std::nullopt},  // past the table
      {Hymnal::Kg, 2, std::nullopt},
      {Hymnal::Kg, std::numeric_limits<std::int32_t>::max(), std::nullopt},
      {Hymnal::Kg, std::numeric_limits<std::int32_t>::min(), std::nullopt},
  };
  const Catalogue c = twoHymnals();
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << hymnalKey(k.hymnal) << " key " << k.key);
    EXPECT_EQ(c.songPosition(k.hymnal, k.key), k.position);
  }
}

TEST(CatalogueLookup, ListsOfHymnal) {
  const Catalogue c = twoHymnals();
  EXPECT_EQ(&c.list(Hymnal::Eg, SortOrder::ByNumber), &c.egNr);
  EXPECT_EQ(&c.list(Hymnal::Eg, SortOrder::Alphabetical), &c.egAz);
  EXPECT_EQ(&c.list(Hymnal::Kg, SortOrder::ByNumber), &c.kgNr);
  EXPECT_EQ(&c.list(Hymnal::Kg, SortOrder::Alphabetical), &c.kgAz);
  EXPECT_EQ(&c.positions(Hymnal::Eg), &c.egPositionen);
  EXPECT_EQ(&c.positions(Hymnal::Kg), &c.kgPositionen);
}

}  // namespace
}  // namespace korvalin
