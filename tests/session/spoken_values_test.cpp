// The words a screen reader speaks for the values of the song settings and
// the accompaniment volume.
#include <gtest/gtest.h>

#include "session/spoken_values.h"

namespace korvalin {
namespace {

TEST(SpokenValues, SettingsReadAsWords) {
  const struct {
    std::string spoken;
    std::string expected;
  } cases[] = {
      {transpositionWords(2), "plus 2 Halbtöne"},
      {transpositionWords(1), "plus 1 Halbton"},
      {transpositionWords(-1), "minus 1 Halbton"},
      {transpositionWords(-11), "minus 11 Halbtöne"},
      {transpositionWords(0), "nicht transponiert"},
      {speedWords(88), "88 Schläge pro Minute"},
      {speedWords(170), "170 Schläge pro Minute"},
      {volumeWords(100), "Lautstärke 100 von 127"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.spoken, c.expected);
}

}  // namespace
}  // namespace korvalin
