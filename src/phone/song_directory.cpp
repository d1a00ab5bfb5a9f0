#include "phone/song_directory.h"

#include <algorithm>
#include <charconv>

namespace korvalin::phone {
namespace {

constexpr std::array<Hymnal, 2> kHymnals{Hymnal::Eg, Hymnal::Kg};

std::size_t index(Hymnal hymnal) { return hymnal == Hymnal::Eg ? 0 : 1; }

}  // namespace

SongDirectory::SongDirectory(const Catalogue& catalogue) : search_(catalogue) {
  for (Hymnal hymnal : kHymnals) {
    std::vector<std::int32_t>& keys = keysByNumber_[index(hymnal)];
    for (std::int32_t key : catalogue.list(hymnal, SortOrder::ByNumber).keys)
      if (key != 0 && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
}

std::vector<SongEntry> SongDirectory::find(std::string_view typed) const {
  const SearchQuery query(typed);
  std::vector<SongEntry> found;
  for (Hymnal hymnal : kHymnals)
    for (std::int32_t key : keysByNumber_[index(hymnal)])
      if (search_.matches(hymnal, key, query)) {
        std::string caption = search_.caption(hymnal, key);
        if (!caption.empty()) found.push_back({hymnal, key, std::move(caption)});
      }
  return found;
}

std::optional<SongEntry> SongDirectory::song(Hymnal hymnal, std::int32_t key) const {
  const auto& keys = keysByNumber_[index(hymnal)];
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) return std::nullopt;
  std::string caption = search_.caption(hymnal, key);
  if (caption.empty()) return std::nullopt;
  return SongEntry{hymnal, key, std::move(caption)};
}

std::string songId(Hymnal hymnal, std::int32_t key) {
  return (hymnal == Hymnal::Eg ? "eg" : "gl") + std::to_string(key);
}

std::optional<std::pair<Hymnal, std::int32_t>> parseSongId(std::string_view id) {
  Hymnal hymnal;
  if (id.starts_with("eg")) hymnal = Hymnal::Eg;
  else if (id.starts_with("gl")) hymnal = Hymnal::Kg;
  else return std::nullopt;
  const std::string_view digits = id.substr(2);
  if (digits.empty() || digits.size() > 6 || digits.front() == '0' ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::int32_t key = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), key);
  return std::pair{hymnal, key};
}

}  // namespace korvalin::phone
