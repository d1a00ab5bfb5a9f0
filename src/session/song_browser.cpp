#include "session/song_browser.h"

#include "settings/program_data.h"

namespace korvalin {

bool SongBrowser::setSortOrder(SortOrder order) {
  if (order == order_) return false;
  order_ = order;
  return true;
}

std::string SongBrowser::selectedText(SongListId list) const {
  const int row = selectedRow(list);
  return row < 0 ? std::string() : catalogue_.list(list.hymnal, list.order).texts[static_cast<std::size_t>(row)];
}

std::int32_t SongBrowser::keyAt(SongListId list, int row) const {
  const SongList& entries = catalogue_.list(list.hymnal, list.order);
  if (row < 0 || static_cast<std::size_t>(row) >= entries.size()) return 0;
  return entries.keys[static_cast<std::size_t>(row)];
}

void SongBrowser::select(SongListId list, int row) {
  const auto count = static_cast<int>(catalogue_.list(list.hymnal, list.order).size());
  rows_[index(list)] = (row >= 0 && row < count) ? row : -1;
  selectTwin(list, rows_[index(list)]);
}

// The twin gets the first entry with the same key; an entry that is no song
// clears the twin's selection; a key the twin lacks leaves it as it was.
void SongBrowser::selectTwin(SongListId list, int row) {
  const SongListId twin{list.hymnal,
                        list.order == SortOrder::ByNumber ? SortOrder::Alphabetical : SortOrder::ByNumber};
  const std::int32_t key = keyAt(list, row);
  if (key <= 0) {
    rows_[index(twin)] = -1;
    return;
  }
  const SongList& twinEntries = catalogue_.list(twin.hymnal, twin.order);
  for (std::size_t k = 0; k < twinEntries.size(); ++k) {
    if (twinEntries.keys[k] == key) {
      rows_[index(twin)] = static_cast<int>(k);
      return;
    }
  }
}

void SongBrowser::selectByTitle(SongListId list, const std::string& title) {
  if (title.empty()) return;
  const SongList& entries = catalogue_.list(list.hymnal, list.order);
  for (std::size_t k = 0; k < entries.size(); ++k) {
    if (songFieldFromEntry(entries.texts[k]) == title) {
      rows_[index(list)] = static_cast<int>(k);
      selectTwin(list, static_cast<int>(k));
      return;
    }
  }
}

int SongBrowser::nextSongRow(SongListId list) const {
  const SongList& entries = catalogue_.list(list.hymnal, list.order);
  for (int row = selectedRow(list) + 1; row < static_cast<int>(entries.size()); ++row)
    if (entries.keys[static_cast<std::size_t>(row)] > 0) return row;
  return -1;
}

// Another list starts a new text.
TypedLookup SongBrowser::typeIntoList(SongListId list, std::string_view character, std::int64_t nowMs) {
  if (typedList_ != list) typed_ = TypedText();
  typedList_ = list;
  const std::string& typed = typed_.add(character, nowMs);
  return lookUpTypedText(catalogue_.list(list.hymnal, list.order), list.order, typed, false);
}

TypedLookup SongBrowser::typingPaused() const {
  if (!typedList_) return {};
  return lookUpTypedText(catalogue_.list(typedList_->hymnal, typedList_->order), typedList_->order, typed_.text(),
                         true);
}

}  // namespace korvalin
