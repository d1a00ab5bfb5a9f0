#pragma once

// Byte-level helpers for building and patching Korvalin.pes images by hand.

#include <cstddef>
#include <cstdint>
#include <string>

#include "songdata/byte_string.h"

namespace korvalin::test {

inline ByteString le16(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

inline ByteString le32(std::int64_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
          static_cast<char>((v >> 24) & 0xFF)};
}

inline void putLe32(ByteString& image, std::size_t offset, std::int64_t value) { image.replace(offset, 4, le32(value)); }

// One sound record: three 16-bit numbers, the text length, the Windows-1252 text.
inline ByteString soundRecord(int melody, int accompaniment, int volume, const ByteString& cp1252Name) {
  return le16(melody) + le16(accompaniment) + le16(volume) + le16(static_cast<std::int32_t>(cp1252Name.size())) +
         cp1252Name;
}

inline const ByteString kSignature = "\x01Korvalin.pes\x02";

// Field offsets of the settings file.
inline constexpr std::size_t kLengthAt = 0, kSignatureAt = 4, kHymnalAt = 18, kEgSongAt = 22, kKgSongAt = 222,
                             kReservedAt = 422, kSoundNrAt = 450, kHighestSoundAt = 454, kSoundsAt = 458;

}  // namespace korvalin::test
