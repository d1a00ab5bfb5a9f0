#include "songdata/catalogue.h"

#include "songdata/byte_io.h"
#include "songdata/cp1252.h"
#include "songdata/file_io.h"

namespace korvalin {
namespace {

bool readText(ByteReader& in, ByteString& bytes) {
  std::uint16_t count = 0;
  std::string_view view;
  if (!in.readU16(count) || !in.readBytes(count, view)) return false;
  bytes.assign(view);
  return true;
}

// The head of a list block; the elements follow. Only lists of the form the
// program writes are accepted: dimension 1, lowest index 0, a count that the
// rest of the file can hold at `minElementSize` bytes per element.
bool readListHead(ByteReader& in, std::size_t minElementSize, std::int32_t& count) {
  std::int16_t dimensions = 0;
  std::int32_t lowest = 0;
  if (!in.readI16(dimensions) || !in.readI32(count) || !in.readI32(lowest)) return false;
  if (dimensions != 1 || lowest != 0 || count < 0) return false;
  return static_cast<std::size_t>(count) <= in.remaining() / minElementSize;
}

bool readTextList(ByteReader& in, std::int32_t headerMax, std::vector<std::string>& texts) {
  std::int32_t count = 0;
  if (!readListHead(in, 2, count) || static_cast<std::int64_t>(count) != static_cast<std::int64_t>(headerMax) + 1)
    return false;
  texts.clear();
  texts.reserve(static_cast<std::size_t>(count));
  ByteString bytes;
  for (std::int32_t i = 0; i < count; ++i) {
    if (!readText(in, bytes)) return false;
    texts.push_back(cp1252ToUtf8(bytes));
  }
  return true;
}

bool readNumberList(ByteReader& in, std::vector<std::int32_t>& numbers) {
  std::int32_t count = 0;
  if (!readListHead(in, 4, count)) return false;
  numbers.resize(static_cast<std::size_t>(count));
  for (auto& n : numbers)
    if (!in.readI32(n)) return false;
  return true;
}

bool readSongList(ByteReader& in, std::int32_t headerMax, SongList& list) {
  return readTextList(in, headerMax, list.texts) && readNumberList(in, list.keys) &&
         list.keys.size() == list.texts.size();
}

}  // namespace

const SongList& Catalogue::list(Hymnal hymnal, SortOrder order) const {
  if (hymnal == Hymnal::Eg) return order == SortOrder::ByNumber ? egNr : egAz;
  return order == SortOrder::ByNumber ? kgNr : kgAz;
}

const std::vector<std::int32_t>& Catalogue::positions(Hymnal hymnal) const {
  return hymnal == Hymnal::Eg ? egPositionen : kgPositionen;
}

std::optional<std::int32_t> Catalogue::songPosition(Hymnal hymnal, std::int32_t key) const {
  const auto& table = positions(hymnal);
  if (key < 1 || static_cast<std::size_t>(key) > table.size()) return std::nullopt;
  return table[static_cast<std::size_t>(key) - 1];
}

std::optional<Catalogue> parseCatalogue(std::string_view file) {
  if (static_cast<std::int64_t>(file.size()) < kMinDataFileLength) return std::nullopt;
  ByteReader in(file);
  Catalogue c;
  std::int32_t egNrMax = 0, egAzMax = 0, kgNrMax = 0, kgAzMax = 0;
  if (!in.readI32(c.dateiLaenge) || static_cast<std::int64_t>(c.dateiLaenge) != static_cast<std::int64_t>(file.size()))
    return std::nullopt;
  const bool ok = in.skip(12) && in.readI32(egNrMax) && in.readI32(egAzMax) && in.skip(4) && in.readI32(kgNrMax) &&
                  in.readI32(kgAzMax) && readText(in, c.hilfeText) && readText(in, c.infoText) &&
                  readSongList(in, egNrMax, c.egNr) && readSongList(in, egAzMax, c.egAz) &&
                  readSongList(in, kgNrMax, c.kgNr) && readSongList(in, kgAzMax, c.kgAz) &&
                  readNumberList(in, c.egPositionen) && readNumberList(in, c.kgPositionen);
  if (!ok) return std::nullopt;
  return c;
}

std::optional<Catalogue> readCatalogue(const std::filesystem::path& path) {
  const auto content = readWholeFile(path);
  if (!content) return std::nullopt;
  return parseCatalogue(*content);
}

}  // namespace korvalin
