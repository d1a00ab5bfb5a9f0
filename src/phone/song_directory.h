#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/song_search.h"
#include "songdata/catalogue.h"
#include "songdata/hymnal.h"

namespace korvalin::phone {

// A song as the phone's list shows it.
struct SongEntry {
  Hymnal hymnal = Hymnal::Eg;
  std::int32_t key = 0;
  std::string caption;  // "EG 316 Lobe den Herren, den mächtigen König der Ehren"
  friend bool operator==(const SongEntry&, const SongEntry&) = default;
};

// The songs of both hymnals for "Weitere Lieder", found with the song search
// of the window's lists.
class SongDirectory {
 public:
  explicit SongDirectory(const Catalogue& catalogue);

  // The songs that match what was typed: the Evangelisches Gesangbuch's
  // first, each hymnal by number; every song for an empty text.
  std::vector<SongEntry> find(std::string_view typed) const;
  std::optional<SongEntry> song(Hymnal hymnal, std::int32_t key) const;

 private:
  SongSearch search_;
  std::array<std::vector<std::int32_t>, 2> keysByNumber_;
};

// The name of a song in the phone's links: "eg316" for key 316 of the EG,
// "gl12" for key 12 of the Gotteslob; and back.
std::string songId(Hymnal hymnal, std::int32_t key);
std::optional<std::pair<Hymnal, std::int32_t>> parseSongId(std::string_view id);

}  // namespace korvalin::phone
