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

// Whether an existing file may be replaced: it opens for writing and is not
// marked read-only (no write permission for anybody, which binds root too).
// True when there is no file yet. On false, errno holds the reason.
bool mayReplaceFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file in the same folder and renames it over
// `path`, so that `path` holds either its old content or all of the new one.
// A replaced file keeps its permissions; a new one gets rw-r--r--. On false,
// errno holds the reason the system gave.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace korvalin
