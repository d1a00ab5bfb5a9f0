#pragma once

#include <string>
#include <string_view>

#include <optional>

namespace korvalin {

// The character of one Windows-1252 byte, and the byte of a character (nothing
// when the code page lacks it).
char32_t cp1252CodePoint(unsigned char byte);
std::optional<unsigned char> cp1252ByteOf(char32_t character);

// Texts in the program's data files are Windows-1252, one byte per character.
// In memory the program keeps UTF-8.

// Decodes every one of the 256 byte values. The five codes that Windows-1252
// leaves unassigned (81, 8D, 8F, 90, 9D) map to the C1 control characters of
// the same value, as Windows itself does.
std::string cp1252ToUtf8(std::string_view bytes);

// Encodes UTF-8 text; a character the code page cannot hold, or a malformed
// UTF-8 sequence, becomes '?'.
std::string utf8ToCp1252(std::string_view utf8);

}  // namespace korvalin
