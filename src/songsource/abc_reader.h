#pragma once

#include <string_view>
#include <variant>

#include "songsource/abc_tune.h"

namespace korvalin::abc {

// Reads one song in the ABC subset described in data/README.md: the header,
// then the first voice with repeats and endings played out in full.
std::variant<Tune, AbcError> readAbc(std::string_view text);

}  // namespace korvalin::abc
