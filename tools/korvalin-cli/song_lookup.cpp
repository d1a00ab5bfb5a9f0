#include "song_lookup.h"

#include <unordered_set>

#include "songdata/caption.h"

namespace korvalin::cli {
namespace {

std::optional<SongRef> firstEntryWithKey(const SongList& list, SortOrder order, std::int64_t key) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.keys[i] == key) return SongRef{list.keys[i], captionFromEntry(list.texts[i], order)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<SongRef> findSong(const Catalogue& catalogue, Hymnal hymnal, const SongArgument& wanted) {
  if (wanted.value <= 0) return std::nullopt;
  const SongList& byNumber = catalogue.list(hymnal, SortOrder::ByNumber);
  if (wanted.kind == SongArgument::Kind::Key) {
    if (auto song = firstEntryWithKey(byNumber, SortOrder::ByNumber, wanted.value)) return song;
    return firstEntryWithKey(catalogue.list(hymnal, SortOrder::Alphabetical), SortOrder::Alphabetical,
                             wanted.value);
  }
  for (std::size_t i = 0; i < byNumber.size(); ++i) {
    if (byNumber.keys[i] <= 0) continue;
    std::string caption = captionFromEntry(byNumber.texts[i], SortOrder::ByNumber);
    if (songNumberFromCaption(caption) == wanted.value) return SongRef{byNumber.keys[i], caption};
  }
  return std::nullopt;
}

std::vector<SongRef> allSongs(const Catalogue& catalogue, Hymnal hymnal) {
  const SongList& byNumber = catalogue.list(hymnal, SortOrder::ByNumber);
  std::vector<SongRef> songs;
  std::unordered_set<std::int32_t> seen;
  for (std::size_t i = 0; i < byNumber.size(); ++i) {
    std::int32_t key = byNumber.keys[i];
    if (key > 0 && seen.insert(key).second)
      songs.push_back({key, captionFromEntry(byNumber.texts[i], SortOrder::ByNumber)});
  }
  return songs;
}

}  // namespace korvalin::cli
