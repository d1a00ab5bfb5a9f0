// The session's search as you type: which rows the lists show, the line
// about the other hymnal, and where Enter and Down in the search field lead.
#include "session/session.h"

namespace korvalin {

void Session::setSearchText(std::string_view text) {
  if (text == searchText_) return;
  searchText_ = std::string(text);
  query_ = SearchQuery(searchText_);
  notify(SearchChanged);
}

bool Session::rowShown(SongListId list, int row) const {
  if (query_.empty()) return true;
  return search_.matches(list.hymnal, browser_.keyAt(list, row), query_);
}

// The other hymnal's first hit, in its list of the same order, when the
// visible list has none.
std::optional<std::pair<SongListId, int>> Session::otherHymnalHit() const {
  if (query_.empty() || !search_.hits(hymnal(), sortOrder(), query_).empty()) return std::nullopt;
  const SongListId other{otherHymnal(hymnal()), sortOrder()};
  const std::vector<int> rows = search_.hits(other.hymnal, other.order, query_);
  if (rows.empty()) return std::nullopt;
  return std::pair{other, rows.front()};
}

std::string Session::otherHymnalLine() const {
  const auto hit = otherHymnalHit();
  if (!hit) return {};
  const auto more = search_.hits(hit->first.hymnal, hit->first.order, query_).size() - 1;
  return inOtherHymnal(hit->first.hymnal, search_.caption(hit->first.hymnal, browser_.keyAt(hit->first, hit->second)), more);
}

// The song is selected in the other hymnal's lists first, so that switching
// the hymnal opens it, and only it.
std::optional<Message> Session::chooseOtherHymnalHit() {
  const auto hit = otherHymnalHit();
  if (!hit) return std::nullopt;
  browser_.select(hit->first, hit->second);
  notify(SelectionChanged);
  return chooseHymnal(hit->first.hymnal);
}

std::optional<Message> Session::chooseFirstHit() {
  if (query_.empty()) return std::nullopt;
  const std::vector<int> rows = search_.hits(hymnal(), sortOrder(), query_);
  if (rows.empty()) return chooseOtherHymnalHit();
  return chooseSong(visibleList(), rows.front());
}

int Session::rowForEnteringList() const {
  const int selected = selectedRow(visibleList());
  if (selected >= 0 && rowShown(visibleList(), selected)) return selected;
  for (int row = 0; row < static_cast<int>(catalogue_.list(hymnal(), sortOrder()).size()); ++row)
    if (rowShown(visibleList(), row)) return row;
  return -1;
}

std::string Session::otherNumberText(SongListId list, int row) const {
  const auto other = search_.otherNumber(list.hymnal, browser_.keyAt(list, row));
  if (!other) return {};
  const std::string caption = other->caption;
  // The label of the caption: "GL 392".
  const std::size_t labelEnd = caption.find(' ', caption.find(' ') + 1);
  return inOtherHymnal(other->hymnal, caption.substr(0, labelEnd));
}

}  // namespace korvalin
