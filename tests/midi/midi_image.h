#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "songdata/byte_string.h"

namespace korvalin::test {

// An image cut into its chunks; a track holds the data after "MTrk" and the length field.
struct ImageChunks {
  ByteString header;
  std::vector<ByteString> tracks;
};

// Cuts an image along its length fields. Fails the running test when the
// header is not "MThd" with length 6, a track tag is wrong, a length runs past
// the end or the declared track count differs from the chunks found.
inline ImageChunks splitImage(const ByteString& image) {
  ImageChunks chunks;
  auto byteAt = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(image[i])); };
  if (image.size() < 14 || image.compare(0, 8, ByteString("MThd\0\0\0\6", 8)) != 0) {
    ADD_FAILURE() << "image does not start with a 14-byte MThd header";
    return chunks;
  }
  chunks.header = image.substr(0, 14);
  std::size_t pos = 14;
  while (pos < image.size()) {
    if (image.size() - pos < 8 || image.compare(pos, 4, "MTrk") != 0) {
      ADD_FAILURE() << "no track chunk at offset " << pos;
      return chunks;
    }
    const std::size_t length = (byteAt(pos + 4) << 24) | (byteAt(pos + 5) << 16) | (byteAt(pos + 6) << 8) | byteAt(pos + 7);
    if (image.size() - pos - 8 < length) {
      ADD_FAILURE() << "track chunk at offset " << pos << " declares " << length << " bytes, fewer remain";
      return chunks;
    }
    chunks.tracks.push_back(image.substr(pos + 8, length));
    pos += 8 + length;
  }
  const std::size_t declared = (byteAt(10) << 8) | byteAt(11);
  EXPECT_EQ(declared, chunks.tracks.size()) << "track count in the header";
  return chunks;
}

}  // namespace korvalin::test
