#pragma once

#include <optional>

namespace korvalin::rtf {

// The character of a Windows-1252 byte. All 256 values decode; the five codes the
// code page leaves unassigned (81, 8D, 8F, 90, 9D) become the C1 control characters
// of the same value, as Windows itself does.
char16_t windows1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a character, or nothing when the code page lacks it.
std::optional<unsigned char> unicodeToWindows1252(char16_t character);

}  // namespace korvalin::rtf
