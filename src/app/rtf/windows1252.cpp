#include "app/rtf/windows1252.h"

#include "songdata/cp1252.h"

namespace korvalin::rtf {

char16_t windows1252ToUnicode(unsigned char byte) { return static_cast<char16_t>(cp1252CodePoint(byte)); }

std::optional<unsigned char> unicodeToWindows1252(char16_t character) { return cp1252ByteOf(character); }

}  // namespace korvalin::rtf
