#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvalin::fuzz {

// Both file formats store their own length as a little-endian 32-bit number at
// offset 0 and refuse a file whose stored length is not the real one. Most
// mutations change the length, so the targets write the real length in first;
// otherwise almost every input would stop at the first check.
inline std::string withStoredLength(const std::uint8_t* data, std::size_t size) {
  std::string file(reinterpret_cast<const char*>(data), size);
  if (file.size() >= 4) {
    const auto length = static_cast<std::uint32_t>(file.size());
    for (std::size_t i = 0; i < 4; ++i) file[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  }
  return file;
}

}  // namespace korvalin::fuzz
