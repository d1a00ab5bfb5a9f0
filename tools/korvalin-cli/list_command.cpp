#include "list_command.h"

#include <set>

#include "search/song_search.h"
#include "session/messages.h"

namespace korvalin::cli {

void runList(const ListRequest& request, const Catalogue& catalogue, std::ostream& out) {
  const SongList& list = catalogue.list(request.hymnal, request.order);
  for (std::size_t i = 0; i < list.size(); ++i) out << list.keys[i] << '\t' << list.texts[i] << '\n';
}

bool runFind(const FindRequest& request, const Catalogue& catalogue, std::ostream& out, std::ostream& err) {
  const SongSearch search(catalogue);
  const SearchQuery query(request.words);
  bool found = false;
  for (const Hymnal hymnal : {Hymnal::Eg, Hymnal::Kg}) {
    if (request.hymnal && *request.hymnal != hymnal) continue;
    const SongList& list = catalogue.list(hymnal, SortOrder::ByNumber);
    std::set<std::int32_t> shown;  // a song listed twice is one hit
    for (const int row : search.hits(hymnal, SortOrder::ByNumber, query)) {
      if (!shown.insert(list.keys[static_cast<std::size_t>(row)]).second) continue;
      out << list.texts[static_cast<std::size_t>(row)] << '\n';
      found = true;
    }
  }
  if (found) return true;
  if (request.hymnal) {
    const Hymnal other = otherHymnal(*request.hymnal);
    const std::vector<int> rows = search.hits(other, SortOrder::ByNumber, query);
    if (!rows.empty()) {
      const std::int32_t key = catalogue.list(other, SortOrder::ByNumber).keys[static_cast<std::size_t>(rows.front())];
      err << texts::kNoSongFound << ' ' << inOtherHymnal(other, search.caption(other, key), rows.size() - 1) << '\n';
      return false;
    }
  }
  err << texts::kNoSongFound << '\n';
  return false;
}

}  // namespace korvalin::cli
