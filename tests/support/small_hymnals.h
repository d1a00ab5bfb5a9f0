#pragma once

// A small Korvalin.dat for the session and window tests: a few songs of each
// hymnal, headings that are no song, help and information texts with links.

#include <string_view>

#include "songdata/data_file_writer.h"

namespace korvalin::test {

// The rows of the small hymnals' song lists. Keys: EG 001 is 1, EG 036 is 2, EG 316 is 3,
// EG 321 is 4; KG 218 is 1, KG 405 is 2; headings have key 0.
namespace smallEgNr {
inline constexpr int kAdvent = 0, kEg001 = 1, kEg036 = 2, kLobUndDank = 3, kEg316 = 4, kEg321 = 5;
}
namespace smallEgAz {
inline constexpr int kAbisZ = 0, kEg036 = 1, kEg316 = 2, kEg001 = 3, kEg321 = 4;
}
namespace smallKgNr {
inline constexpr int kKg218 = 0, kKg405 = 1;
}
namespace smallKgAz {
inline constexpr int kKg218 = 0, kKg405 = 1;
}

// Captions of the small hymnals' songs when open.
namespace smallCaption {
inline constexpr std::string_view kEg001 = "EG 001  Macht hoch die Tür";
inline constexpr std::string_view kEg036 = "EG 036  Fröhlich soll mein Herze springen";
inline constexpr std::string_view kEg316 = "EG 316  Lobe den Herren, den mächtigen König der Ehren";
inline constexpr std::string_view kEg321 = "EG 321  Nun danket alle Gott";
inline constexpr std::string_view kKg218 = "KG 218  Großer Gott, wir loben dich";
inline constexpr std::string_view kKg405 = "KG 405  Nun danket alle Gott";
}  // namespace smallCaption

// EG: one song with breath marks in the melody (speed 96), one without but
// with a stored breath length (120), one with marks only in the accompaniment
// (108), one of speed 100; KG: two songs (80, 132). Every song has an
// accompaniment.
// Help text with a web address; information text with a preamble, three
// topics and the three link texts.
DataFileContent smallHymnals();

}  // namespace korvalin::test
