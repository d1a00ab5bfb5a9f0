#include <gtest/gtest.h>

#include <string>

#include "settings/program_data.h"

namespace korvalin {
namespace {

TEST(SongField, DropsFirstEight) {
  struct Case {
    const char* entry;
    const char* field;
  };
  const Case cases[] = {
      {"EG 001  Macht hoch die Tür", "Macht hoch die Tür"},
      {"EG 001  Macht hoch die Tür *", "Macht hoch die Tür *"},
      {"Gü 0ß1  Grüß Gott", "Grüß Gott"},  // umlauts count as one character each
      {"EG 001  ", ""},
      {"EG 001", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(songFieldFromEntry(c.entry), c.field);
  }
}

}  // namespace
}  // namespace korvalin
