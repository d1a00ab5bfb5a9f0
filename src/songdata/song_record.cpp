#include "songdata/song_record.h"

#include <fstream>
#include <system_error>

#include "songdata/byte_io.h"

namespace korvalin {
namespace {

constexpr std::size_t kEventSize = 10;
constexpr std::size_t kHeadSize = 16;
// The longest record the format allows: head, two counts, 2 x 201 events.
constexpr std::size_t kMaxRecordSize = kHeadSize + 2 * 4 + 2 * (kMaxEventIndex + 1) * kEventSize;

bool readEvents(ByteReader& in, std::vector<NotenEintrag>& events) {
  std::int32_t last = 0;
  if (!in.readI32(last) || last < 0 || last > kMaxEventIndex) return false;
  events.resize(static_cast<std::size_t>(last) + 1);
  for (auto& e : events) {
    if (!in.readI16(e.NotenID) || !in.readI16(e.Wert) || !in.readI16(e.Atempause) || !in.readI16(e.Reserve) ||
        !in.readI16(e.Haltebogen))
      return false;
  }
  return true;
}

// Reads a record from `bytes`, which start at the record's first byte.
SongReadResult parseRecord(std::string_view bytes) {
  SongReadResult result;
  result.status = SongReadStatus::Damaged;
  ByteReader in(bytes);
  SongRecord& r = result.record;
  if (!in.readI32(r.head.Reserve) || !in.readI32(r.head.Speed) || !in.readI32(r.head.Atempause) ||
      !in.readI32(r.head.Zusatz) || !readEvents(in, r.melodie) || !readEvents(in, r.begleitung)) {
    result.record = {};
    return result;
  }
  result.status = SongReadStatus::Ok;
  return result;
}

SongReadResult damaged() { return {SongReadStatus::Damaged, {}}; }

std::int32_t storedLength(std::string_view firstFour) {
  ByteReader in(firstFour);
  std::int32_t value = -1;
  in.readI32(value);
  return value;
}

}  // namespace

SongReadResult parseSongRecord(std::string_view file, std::int32_t position) {
  if (file.size() < 4 || static_cast<std::int64_t>(storedLength(file.substr(0, 4))) != static_cast<std::int64_t>(file.size()))
    return damaged();
  if (position < 1 || static_cast<std::size_t>(position) > file.size()) return damaged();
  return parseRecord(file.substr(static_cast<std::size_t>(position) - 1));
}

SongReadResult readSongRecord(const std::filesystem::path& path, std::int32_t position) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return {SongReadStatus::Missing, {}};
  const auto length = std::filesystem::file_size(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (ec || !in) return {SongReadStatus::Missing, {}};

  char head[4] = {};
  if (!in.read(head, 4) || static_cast<std::uint64_t>(static_cast<std::uint32_t>(storedLength({head, 4}))) != length ||
      storedLength({head, 4}) < 0)
    return damaged();
  if (position < 1 || static_cast<std::uint64_t>(position) > length) return damaged();

  const std::uint64_t offset = static_cast<std::uint64_t>(position) - 1;
  const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(kMaxRecordSize, length - offset));
  std::string window(size, '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in.read(window.data(), static_cast<std::streamsize>(size))) return damaged();
  return parseRecord(window);
}

}  // namespace korvalin
