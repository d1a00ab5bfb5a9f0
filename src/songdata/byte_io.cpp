#include "songdata/byte_io.h"

#include <cstring>

namespace korvalin {

bool ByteReader::take(std::size_t count, const char*& start) {
  if (count > data_.size() - pos_) {
    ok_ = false;
    return false;
  }
  start = data_.data() + pos_;
  pos_ += count;
  return true;
}

bool ByteReader::readI16(std::int16_t& value) {
  std::uint16_t raw = 0;
  if (!readU16(raw)) return false;
  value = static_cast<std::int16_t>(raw);
  return true;
}

bool ByteReader::readU16(std::uint16_t& value) {
  const char* p = nullptr;
  if (!take(2, p)) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  value = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
  return true;
}

bool ByteReader::readI32(std::int32_t& value) {
  const char* p = nullptr;
  if (!take(4, p)) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  const std::uint32_t raw = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                            (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  value = static_cast<std::int32_t>(raw);
  return true;
}

bool ByteReader::readBytes(std::size_t count, std::string_view& bytes) {
  const char* p = nullptr;
  if (!take(count, p)) return false;
  bytes = std::string_view(p, count);
  return true;
}

bool ByteReader::skip(std::size_t count) {
  const char* p = nullptr;
  return take(count, p);
}

bool ByteReader::seek(std::size_t offset) {
  if (offset > data_.size()) {
    ok_ = false;
    return false;
  }
  pos_ = offset;
  return true;
}

void appendU16(ByteString& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void appendI16(ByteString& out, std::int16_t value) { appendU16(out, static_cast<std::uint16_t>(value)); }

void appendI32(ByteString& out, std::int32_t value) {
  const auto raw = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((raw >> shift) & 0xFF));
}

void putI32At(ByteString& out, std::size_t offset, std::int32_t value) {
  const auto raw = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[offset + static_cast<std::size_t>(i)] = static_cast<char>((raw >> (8 * i)) & 0xFF);
}

}  // namespace korvalin
