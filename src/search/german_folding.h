#pragma once

#include <string>
#include <string_view>

namespace korvalin {

// A text in the two forms the song search compares, both UTF-8 with words
// separated by one blank:
// - plain: lower case, letters without their accents (ä as a, é as e), ß as
//   ss, apostrophes dropped ("Gläub'gen" is "glaubgen"), every other character
//   that is no letter or digit a word break;
// - contracted: plain with ae, oe and ue read as the umlauts they spell, so
//   "Moechte" and "Möchte" are both "mochte".
struct FoldedText {
  std::string plain;
  std::string contracted;
  friend bool operator==(const FoldedText&, const FoldedText&) = default;
};

FoldedText foldForSearch(std::string_view utf8);

// Whether `part` occurs in `whole` in one of the two forms. A typed word is
// compared in both, so that "el" still finds "Israel" (contracted "isral").
bool foldedContains(const FoldedText& whole, const FoldedText& part);

}  // namespace korvalin
