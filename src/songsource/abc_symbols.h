#pragma once

#include <optional>
#include <string_view>

namespace korvalin::abc {

// The key signature of a K: field as the alteration (-1, 0, +1) of each note
// letter C D E F G A B; nothing for a key the reader does not know.
struct KeySignature {
  int alteration[7] = {};
};
std::optional<KeySignature> parseKey(std::string_view field);

// A chord symbol: "C", "Am", "F#m", "Bb7", "G/B" (counts as G), "Cmin".
// Returns the chord table number of the lower octave (3 x root + kind).
std::optional<int> parseChordSymbol(std::string_view symbol);

// Index 0 to 6 of a note letter (C to B, either case); -1 otherwise.
int letterIndex(char letter);

}  // namespace korvalin::abc
