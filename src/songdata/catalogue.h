#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "songdata/byte_string.h"
#include "songdata/hymnal.h"

namespace korvalin {

inline constexpr std::string_view kDataFileName = "Korvalin.dat";
// A data file of fewer bytes is refused whatever it holds.
inline constexpr std::int64_t kMinDataFileLength = 20000;

// One song list: display texts (decoded to UTF-8) and the song key of each
// entry, paired by index. Key 0 marks an entry that is no song.
struct SongList {
  std::vector<std::string> texts;
  std::vector<std::int32_t> keys;

  std::size_t size() const { return texts.size(); }
  friend bool operator==(const SongList&, const SongList&) = default;
};

// Header and directory of Korvalin.dat.
struct Catalogue {
  std::int32_t dateiLaenge = 0;
  ByteString hilfeText;  // the help page, RTF bytes as stored
  ByteString infoText;   // the information pages, RTF bytes as stored
  SongList egNr, egAz, kgNr, kgAz;
  std::vector<std::int32_t> egPositionen;  // element k - 1: 1-based file position of the song with key k
  std::vector<std::int32_t> kgPositionen;

  const SongList& list(Hymnal hymnal, SortOrder order) const;
  const std::vector<std::int32_t>& positions(Hymnal hymnal) const;
  // The file position of the song with `key`, or nothing when the key is not
  // a song key of the position table.
  std::optional<std::int32_t> songPosition(Hymnal hymnal, std::int32_t key) const;
};

// Reads header and directory. Refused (nothing returned) like a missing file:
// a file shorter than 20,000 bytes, a stored length other than the real one,
// and any list that is malformed or runs past the end of the file.
std::optional<Catalogue> parseCatalogue(std::string_view file);
std::optional<Catalogue> readCatalogue(const std::filesystem::path& path);

}  // namespace korvalin
