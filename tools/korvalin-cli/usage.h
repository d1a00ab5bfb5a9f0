#pragma once

#include <string_view>

namespace korvalin::cli {

// The short German usage text, ending with a line break.
std::string_view usageText();

}  // namespace korvalin::cli
