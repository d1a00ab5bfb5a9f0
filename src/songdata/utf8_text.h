#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvalin {

// Character-based helpers for UTF-8 texts (positions count characters, not bytes).
std::size_t utf8Length(std::string_view text);
// Up to `count` characters from character index `start` (0-based).
std::string utf8Mid(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);
std::string utf8Right(std::string_view text, std::size_t count);

// Removes leading and trailing blanks (spaces only, as the program's texts are padded with them).
std::string_view trimBlanks(std::string_view text);

}  // namespace korvalin
