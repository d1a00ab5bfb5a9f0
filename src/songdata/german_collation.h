#pragma once

#include <string>
#include <string_view>

namespace korvalin {

// A key that sorts German titles as an index does: case and punctuation
// ignored, ä as a, ö as o, ü as u, ß as ss; blanks separate words.
std::string germanSortKey(std::string_view utf8Title);

}  // namespace korvalin
