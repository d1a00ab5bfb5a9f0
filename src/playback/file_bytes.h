#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace korvalin {

// The whole content of a file; nothing when it cannot be read.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

}  // namespace korvalin
