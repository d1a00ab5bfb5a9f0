#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "songdata/byte_string.h"

namespace korvalin {

// Reads little-endian fields from a buffer. Every read checks the bounds:
// a read past the end fails, leaves the position unchanged and makes ok() false.
class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data) {}

  bool readI16(std::int16_t& value);
  bool readU16(std::uint16_t& value);
  bool readI32(std::int32_t& value);
  // A view of the next `count` bytes.
  bool readBytes(std::size_t count, std::string_view& bytes);
  bool skip(std::size_t count);
  bool seek(std::size_t offset);

  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return data_.size() - pos_; }
  bool ok() const { return ok_; }

 private:
  bool take(std::size_t count, const char*& start);

  std::string_view data_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Appends little-endian fields.
void appendI16(ByteString& out, std::int16_t value);
void appendU16(ByteString& out, std::uint16_t value);
void appendI32(ByteString& out, std::int32_t value);
// Overwrites four bytes at `offset` (which must lie inside `out`).
void putI32At(ByteString& out, std::size_t offset, std::int32_t value);

}  // namespace korvalin
