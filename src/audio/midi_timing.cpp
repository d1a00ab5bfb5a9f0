#include "audio/midi_timing.h"

#include <algorithm>

namespace korvalin {
namespace {

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

  bool atEnd() const { return pos_ >= bytes_.size(); }
  bool has(std::size_t n) const { return bytes_.size() - pos_ >= n; }
  int byte() { return static_cast<unsigned char>(bytes_[pos_++]); }
  std::uint32_t bigEndian(int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<std::uint32_t>(byte());
    return value;
  }
  std::string_view take(std::size_t n) {
    auto part = bytes_.substr(pos_, n);
    pos_ += n;
    return part;
  }
  void skip(std::size_t n) { pos_ += n; }
  // A variable-length quantity of at most four bytes.
  std::optional<std::uint32_t> quantity() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      if (atEnd()) return std::nullopt;
      const int b = byte();
      value = value << 7 | static_cast<std::uint32_t>(b & 0x7F);
      if ((b & 0x80) == 0) return value;
    }
    return std::nullopt;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

std::optional<MidiTiming::Track> readTrack(std::string_view data, std::optional<std::int64_t>& tempo) {
  ByteReader in(data);
  MidiTiming::Track track;
  std::int64_t tick = 0;
  int status = 0;  // for running status
  while (!in.atEnd()) {
    const auto delta = in.quantity();
    if (!delta || in.atEnd()) return std::nullopt;
    tick += *delta;
    int b = in.byte();
    if (b == 0xFF) {
      if (in.atEnd()) return std::nullopt;
      const int type = in.byte();
      const auto length = in.quantity();
      if (!length || !in.has(*length)) return std::nullopt;
      const std::string_view body = in.take(*length);
      if (type == 0x51 && body.size() == 3 && !tempo) {
        tempo = (static_cast<unsigned char>(body[0]) << 16) | (static_cast<unsigned char>(body[1]) << 8) |
                static_cast<unsigned char>(body[2]);
      }
      if (type == 0x2F) break;
      continue;
    }
    if (b == 0xF0 || b == 0xF7) {
      const auto length = in.quantity();
      if (!length || !in.has(*length)) return std::nullopt;
      in.skip(*length);
      continue;
    }
    if (b >= 0x80) {
      if (b > 0xEF || in.atEnd()) return std::nullopt;
      status = b;
      b = in.byte();
    } else if (status == 0) {
      return std::nullopt;  // running status without a status before it
    }
    const int kind = status & 0xF0;
    int second = 0;
    if (kind != 0xC0 && kind != 0xD0) {
      if (in.atEnd()) return std::nullopt;
      second = in.byte();
    }
    if (kind == 0x80 || (kind == 0x90 && second == 0)) track.noteOffTicks.push_back(tick);
    else if (kind == 0x90) track.noteOnTicks.push_back(tick);
  }
  track.endTick = tick;
  return track;
}

}  // namespace

double MidiTiming::seconds(std::int64_t tick) const {
  return static_cast<double>(tick) * static_cast<double>(microsPerQuarter) / division / 1e6;
}

std::int64_t MidiTiming::endTick() const {
  std::int64_t end = 0;
  for (const auto& track : tracks) end = std::max(end, track.endTick);
  return end;
}

std::optional<MidiTiming> readMidiTiming(std::string_view file) {
  ByteReader in(file);
  if (!in.has(14) || in.take(4) != "MThd" || in.bigEndian(4) != 6) return std::nullopt;
  in.skip(2);  // format
  const auto trackCount = in.bigEndian(2);
  const auto division = in.bigEndian(2);
  if (division == 0 || division >= 0x8000) return std::nullopt;
  MidiTiming timing;
  timing.division = static_cast<int>(division);
  std::optional<std::int64_t> tempo;
  for (std::uint32_t i = 0; i < trackCount; ++i) {
    if (!in.has(8) || in.take(4) != "MTrk") return std::nullopt;
    const auto length = in.bigEndian(4);
    if (!in.has(length)) return std::nullopt;
    auto track = readTrack(in.take(length), tempo);
    if (!track) return std::nullopt;
    timing.tracks.push_back(std::move(*track));
  }
  if (tempo && *tempo > 0) timing.microsPerQuarter = *tempo;
  return timing;
}

}  // namespace korvalin
