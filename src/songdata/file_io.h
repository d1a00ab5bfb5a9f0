#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "songdata/byte_string.h"

namespace korvalin {

// The whole content of a regular file, or nothing if it cannot be read.
std::optional<ByteString> readWholeFile(const std::filesystem::path& path);

// Deletes the file (a missing file is no error), then writes `bytes` as its
// whole content. False if the file could not be written completely.
bool replaceFileContent(const std::filesystem::path& path, std::string_view bytes);

// Writes `bytes` to a temporary file in the same folder and renames it over
// `path`, so that `path` holds either its old content or all of the new one.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace korvalin
