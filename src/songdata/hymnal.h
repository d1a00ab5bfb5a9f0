#pragma once

#include <optional>
#include <string_view>

namespace korvalin {

// The two hymnals; their keys "Eg" and "Kg" are what the program stores.
enum class Hymnal { Eg, Kg };

// Sort order of a song list, numbered as the sort tabs: 1 by number, 2 alphabetical.
enum class SortOrder { ByNumber = 1, Alphabetical = 2 };

constexpr std::string_view hymnalKey(Hymnal h) { return h == Hymnal::Eg ? "Eg" : "Kg"; }

}  // namespace korvalin
