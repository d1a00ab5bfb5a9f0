#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "songdata/byte_string.h"

namespace korvalin::test {

// "4D 54 68 64" -> those four bytes; blanks between the bytes are optional.
inline ByteString hexBytes(std::string_view hex) {
  ByteString out;
  unsigned value = 0;
  int nibbles = 0;
  for (char c : hex) {
    if (c == ' ') continue;
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      throw std::invalid_argument("not a hex digit in: " + std::string(hex));
    }
    value = value * 16 + digit;
    if (++nibbles == 2) {
      out.push_back(static_cast<char>(value));
      value = 0;
      nibbles = 0;
    }
  }
  if (nibbles != 0) throw std::invalid_argument("odd number of hex digits in: " + std::string(hex));
  return out;
}

// The bytes written as "4D 54 68 64", so that a failing comparison shows where the images part.
inline std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

}  // namespace korvalin::test
