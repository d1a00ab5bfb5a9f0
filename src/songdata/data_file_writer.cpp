#include "songdata/data_file_writer.h"

#include <limits>

#include "songdata/byte_io.h"
#include "songdata/cp1252.h"
#include "songdata/file_io.h"

namespace korvalin {
namespace {

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

bool appendText(ByteString& out, std::string_view bytes, std::string* error, std::string_view what) {
  if (bytes.size() > std::numeric_limits<std::uint16_t>::max())
    return fail(error, std::string(what) + ": Text länger als 65535 Bytes");
  appendU16(out, static_cast<std::uint16_t>(bytes.size()));
  out.append(bytes);
  return true;
}

void appendListHead(ByteString& out, std::size_t count) {
  appendI16(out, 1);
  appendI32(out, static_cast<std::int32_t>(count));
  appendI32(out, 0);
}

void appendNumberList(ByteString& out, const std::vector<std::int32_t>& numbers) {
  appendListHead(out, numbers.size());
  for (auto n : numbers) appendI32(out, n);
}

bool appendSongList(ByteString& out, const SongList& list, std::size_t songCount, std::string* error,
                    std::string_view name) {
  if (list.texts.empty() || list.texts.size() != list.keys.size())
    return fail(error, std::string(name) + ": Texte und Schlüssel passen nicht zusammen");
  appendListHead(out, list.texts.size());
  for (const auto& text : list.texts)
    if (!appendText(out, utf8ToCp1252(text), error, name)) return false;
  for (auto key : list.keys)
    if (key < 0 || static_cast<std::size_t>(key) > songCount)
      return fail(error, std::string(name) + ": Schlüssel " + std::to_string(key) + " ohne Lied");
  appendNumberList(out, list.keys);
  return true;
}

bool appendVoice(ByteString& out, const std::vector<NotenEintrag>& events, std::string* error) {
  if (events.empty() || events.size() > static_cast<std::size_t>(kMaxEventIndex) + 1)
    return fail(error, "Eine Stimme muss 1 bis 201 Ereignisse haben");
  appendI32(out, static_cast<std::int32_t>(events.size()) - 1);
  for (const auto& e : events) {
    appendI16(out, e.NotenID);
    appendI16(out, e.Wert);
    appendI16(out, e.Atempause);
    appendI16(out, e.Reserve);
    appendI16(out, e.Haltebogen);
  }
  return true;
}

bool appendRecords(ByteString& out, const std::vector<SongRecord>& songs, std::vector<std::int32_t>& positions,
                   std::string* error) {
  for (const auto& song : songs) {
    if (out.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      return fail(error, "Die Datei wird zu groß");
    positions.push_back(static_cast<std::int32_t>(out.size()) + 1);
    appendI32(out, song.head.Reserve);
    appendI32(out, song.head.Speed);
    appendI32(out, song.head.Atempause);
    appendI32(out, song.head.Zusatz);
    if (!appendVoice(out, song.melodie, error) || !appendVoice(out, song.begleitung, error)) return false;
  }
  return true;
}

std::size_t numberListSize(std::size_t count) { return 10 + 4 * count; }

}  // namespace

std::optional<ByteString> buildDataFile(const DataFileContent& content, std::string* error) {
  ByteString out;
  appendI32(out, 0);  // the file length, filled in at the end
  for (int i = 0; i < 3; ++i) appendI32(out, 0);
  appendI32(out, static_cast<std::int32_t>(content.egNr.size()) - 1);
  appendI32(out, static_cast<std::int32_t>(content.egAz.size()) - 1);
  appendI32(out, 0);
  appendI32(out, static_cast<std::int32_t>(content.kgNr.size()) - 1);
  appendI32(out, static_cast<std::int32_t>(content.kgAz.size()) - 1);
  if (!appendText(out, content.hilfeText, error, "Hilfetext") || !appendText(out, content.infoText, error, "Infotext") ||
      !appendSongList(out, content.egNr, content.egSongs.size(), error, "EG nach Nummer") ||
      !appendSongList(out, content.egAz, content.egSongs.size(), error, "EG alphabetisch") ||
      !appendSongList(out, content.kgNr, content.kgSongs.size(), error, "KG nach Nummer") ||
      !appendSongList(out, content.kgAz, content.kgSongs.size(), error, "KG alphabetisch"))
    return std::nullopt;

  // The position tables come before the records they point to; reserve their
  // room, write the records, then fill the tables in.
  const std::size_t tablesAt = out.size();
  out.resize(tablesAt + numberListSize(content.egSongs.size()) + numberListSize(content.kgSongs.size()));
  std::vector<std::int32_t> egPositions, kgPositions;
  if (!appendRecords(out, content.egSongs, egPositions, error) || !appendRecords(out, content.kgSongs, kgPositions, error))
    return std::nullopt;
  ByteString tables;
  appendNumberList(tables, egPositions);
  appendNumberList(tables, kgPositions);
  out.replace(tablesAt, tables.size(), tables);

  if (out.size() < static_cast<std::size_t>(kMinDataFileLength)) out.resize(static_cast<std::size_t>(kMinDataFileLength), '\0');
  if (out.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    fail(error, "Die Datei wird zu groß");
    return std::nullopt;
  }
  putI32At(out, 0, static_cast<std::int32_t>(out.size()));
  return out;
}

bool writeDataFile(const std::filesystem::path& path, const DataFileContent& content, std::string* error) {
  const auto image = buildDataFile(content, error);
  if (!image) return false;
  if (!writeFileAtomically(path, *image)) return fail(error, "Die Datei " + path.string() + " konnte nicht geschrieben werden");
  return true;
}

}  // namespace korvalin
