#include "search/german_folding.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace korvalin {
namespace {

bool isApostrophe(UChar32 c) {
  switch (c) {
    case 0x0027:  // '
    case 0x0060:  // `
    case 0x00B4:  // ´
    case 0x02BC:  // modifier letter apostrophe
    case 0x2018:  // ‘
    case 0x2019:  // ’
      return true;
    default:
      return false;
  }
}

// Full case folding turns ß into ss; the canonical decomposition splits ä into
// a and a combining diaeresis, which is dropped with every other mark.
std::string plainFold(std::string_view utf8) {
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  text.foldCase(U_FOLD_CASE_DEFAULT);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_SUCCESS(status)) {
    icu::UnicodeString decomposed = nfd->normalize(text, status);
    if (U_SUCCESS(status)) text = decomposed;
  }
  icu::UnicodeString folded;
  bool wordBreak = false;
  for (int32_t i = 0; i < text.length();) {
    const UChar32 c = text.char32At(i);
    i += U16_LENGTH(c);
    if (u_charType(c) == U_NON_SPACING_MARK || isApostrophe(c)) continue;
    if (!u_isalnum(c)) {
      wordBreak = true;
      continue;
    }
    if (wordBreak && !folded.isEmpty()) folded.append(static_cast<UChar>(u' '));
    wordBreak = false;
    folded.append(c);
  }
  std::string out;
  folded.toUTF8String(out);
  return out;
}

std::string contractUmlautSpellings(std::string_view plain) {
  std::string out;
  out.reserve(plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const char c = plain[i];
    out += c;
    if ((c == 'a' || c == 'o' || c == 'u') && i + 1 < plain.size() && plain[i + 1] == 'e') ++i;
  }
  return out;
}

}  // namespace

FoldedText foldForSearch(std::string_view utf8) {
  FoldedText folded;
  folded.plain = plainFold(utf8);
  folded.contracted = contractUmlautSpellings(folded.plain);
  return folded;
}

bool foldedContains(const FoldedText& whole, const FoldedText& part) {
  return whole.plain.find(part.plain) != std::string::npos ||
         whole.contracted.find(part.contracted) != std::string::npos;
}

}  // namespace korvalin
