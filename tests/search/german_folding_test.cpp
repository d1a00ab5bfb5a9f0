// The forms in which typed words and song titles are compared.
#include <gtest/gtest.h>

#include "search/german_folding.h"

namespace korvalin {
namespace {

TEST(GermanFolding, BothForms) {
  const struct {
    std::string_view text;
    std::string_view plain;
    std::string_view contracted;
  } cases[] = {
      {"Großer Gott, wir loben dich", "grosser gott wir loben dich", "grosser gott wir loben dich"},
      {"GROSSER GOTT", "grosser gott", "grosser gott"},
      {"Herbei, o ihr Gläub'gen", "herbei o ihr glaubgen", "herbei o ihr glaubgen"},
      {"Glaeub’gen", "glaeubgen", "glaubgen"},
      {"Schöpfer SCHOEPFER schopfer", "schopfer schoepfer schopfer", "schopfer schopfer schopfer"},
      {"Ach wie flüchtig, ach wie nichtig", "ach wie fluchtig ach wie nichtig", "ach wie fluchtig ach wie nichtig"},
      {"ÄÖÜ äöü ẞ", "aou aou ss", "aou aou ss"},
      {"Noël, Café", "noel cafe", "nol cafe"},
      {"  Jesu,meine -- Freude!  ", "jesu meine freude", "jesu meine freude"},
      {"EG 316", "eg 316", "eg 316"},
      {"", "", ""},
      {"...", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    const FoldedText folded = foldForSearch(c.text);
    EXPECT_EQ(folded.plain, c.plain);
    EXPECT_EQ(folded.contracted, c.contracted);
  }
}

// A word is found in either form: "el" is in "Israel" although the
// contracted form reads "isral".
TEST(GermanFolding, ContainsInEitherForm) {
  const FoldedText title = foldForSearch("Tröstet, tröstet Israel");
  for (std::string_view word : {"trost", "troest", "TRÖST", "el", "rael", "isr"}) {
    SCOPED_TRACE(std::string(word));
    EXPECT_TRUE(foldedContains(title, foldForSearch(word)));
  }
  EXPECT_FALSE(foldedContains(title, foldForSearch("trust")));
}

// Invalid UTF-8 neither crashes nor yields words that were not there.
TEST(GermanFolding, BrokenBytes) {
  constexpr char kBroken[] = "Gott\xC3\x28 \xFF\xFEwir";
  const FoldedText folded = foldForSearch(std::string_view(kBroken, sizeof kBroken - 1));
  EXPECT_EQ(folded.plain.substr(0, 4), "gott");
  EXPECT_NE(folded.plain.find("wir"), std::string::npos);
}

}  // namespace
}  // namespace korvalin
