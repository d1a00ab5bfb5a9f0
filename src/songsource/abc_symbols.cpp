#include "songsource/abc_symbols.h"

#include <cctype>
#include <string>

namespace korvalin::abc {
namespace {

constexpr int kSemitoneOfLetter[7] = {0, 2, 4, 5, 7, 9, 11};  // C D E F G A B
// Position of each letter's major key on the circle of fifths (C = 0, G = 1, F = -1).
constexpr int kFifthsOfLetter[7] = {0, 2, 4, -1, 1, 3, 5};

std::string lower(std::string_view text) {
  std::string out;
  for (char c : text) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return out;
}

// Fifths added to the major key of the tonic for a mode name (the first three letters count).
std::optional<int> modeOffset(std::string_view mode) {
  const std::string m = lower(mode.substr(0, std::min<std::size_t>(mode.size(), 3)));
  if (m.empty() || m == "maj" || m == "ion") return 0;
  if (m == "m" || m == "min" || m == "aeo") return -3;
  if (m == "mix") return -1;
  if (m == "dor") return -2;
  if (m == "phr") return -4;
  if (m == "loc") return -5;
  if (m == "lyd") return 1;
  return std::nullopt;
}

}  // namespace

int letterIndex(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C': return 0;
    case 'D': return 1;
    case 'E': return 2;
    case 'F': return 3;
    case 'G': return 4;
    case 'A': return 5;
    case 'B': return 6;
    default: return -1;
  }
}

std::optional<KeySignature> parseKey(std::string_view field) {
  // Leading blanks, then the tonic (or "none"), then an optional mode word;
  // further words (clef=..., middle=...) are ignored.
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  KeySignature key;
  if (field.empty() || lower(field.substr(0, 4)) == "none") return key;
  const int letter = letterIndex(field.front());
  if (letter < 0 || !std::isupper(static_cast<unsigned char>(field.front()))) return std::nullopt;
  field.remove_prefix(1);
  int fifths = kFifthsOfLetter[letter];
  if (!field.empty() && (field.front() == '#' || field.front() == 'b')) {
    fifths += field.front() == '#' ? 7 : -7;
    field.remove_prefix(1);
  }
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  std::string_view mode = field.substr(0, field.find(' '));
  if (mode.find('=') != std::string_view::npos) mode = {};
  const auto offset = modeOffset(mode);
  if (!offset) return std::nullopt;
  fifths += *offset;
  if (fifths < -7 || fifths > 7) return std::nullopt;

  constexpr int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};  // F C G D A E B
  constexpr int kFlatOrder[7] = {6, 2, 5, 1, 4, 0, 3};   // B E A D G C F
  for (int i = 0; i < fifths; ++i) key.alteration[kSharpOrder[i]] = 1;
  for (int i = 0; i < -fifths; ++i) key.alteration[kFlatOrder[i]] = -1;
  return key;
}

std::optional<int> parseChordSymbol(std::string_view symbol) {
  if (symbol.empty()) return std::nullopt;
  const int letter = letterIndex(symbol.front());
  if (letter < 0 || !std::isupper(static_cast<unsigned char>(symbol.front()))) return std::nullopt;
  int root = kSemitoneOfLetter[letter];
  symbol.remove_prefix(1);
  if (!symbol.empty() && (symbol.front() == '#' || symbol.front() == 'b')) {
    root += symbol.front() == '#' ? 1 : -1;
    symbol.remove_prefix(1);
  }
  root = (root + 12) % 12;
  // A slash bass names the lowest note only; the chord stays.
  if (const auto slash = symbol.find('/'); slash != std::string_view::npos) {
    const std::string_view bass = symbol.substr(slash + 1);
    if (bass.empty() || letterIndex(bass.front()) < 0) return std::nullopt;
    symbol = symbol.substr(0, slash);
  }
  int kind = -1;
  if (symbol.empty()) kind = 0;
  else if (symbol == "m" || symbol == "min") kind = 1;
  else if (symbol == "7") kind = 2;
  if (kind < 0) return std::nullopt;
  return 3 * root + kind;
}

}  // namespace korvalin::abc
