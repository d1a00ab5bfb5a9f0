#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "session/typed_search.h"
#include "songdata/catalogue.h"

namespace korvalin {

// One of the four song lists: the two lists of a hymnal are twins.
struct SongListId {
  Hymnal hymnal = Hymnal::Eg;
  SortOrder order = SortOrder::ByNumber;
  friend bool operator==(const SongListId&, const SongListId&) = default;
};

// Browsing the song lists: the hymnal shown, its sort order, the selected
// row of each of the four lists (twins select the same song), and what is
// typed into a list to jump to a song. Opens nothing itself.
class SongBrowser {
 public:
  explicit SongBrowser(const Catalogue& catalogue) : catalogue_(catalogue) {}

  Hymnal hymnal() const { return hymnal_; }
  SortOrder sortOrder() const { return order_; }
  SongListId visibleList() const { return {hymnal_, order_}; }
  void setHymnal(Hymnal hymnal) { hymnal_ = hymnal; }
  // False when the order was already shown.
  bool setSortOrder(SortOrder order);

  // The selected row of a list, or -1; its entry's text and key (0 for no song).
  int selectedRow(SongListId list) const { return rows_[index(list)]; }
  std::string selectedText(SongListId list) const;
  std::int32_t keyAt(SongListId list, int row) const;
  // Selects a row (out of range: none) and the same song in the twin list.
  void select(SongListId list, int row);
  // Selects the entry whose song field is `title`; nothing for an empty title.
  void selectByTitle(SongListId list, const std::string& title);
  // The first song after the selected row of a list, or -1.
  int nextSongRow(SongListId list) const;

  // A character typed into a list at `nowMs` (milliseconds of any steady
  // clock): where it leads. WaitForPause asks for typingPaused() once
  // TypedText::kPauseMs passed without another character.
  TypedLookup typeIntoList(SongListId list, std::string_view character, std::int64_t nowMs);
  TypedLookup typingPaused() const;
  // The list typed into last.
  std::optional<SongListId> typedList() const { return typedList_; }

 private:
  static std::size_t index(SongListId list) {
    return (list.hymnal == Hymnal::Eg ? 0u : 2u) + (list.order == SortOrder::ByNumber ? 0u : 1u);
  }
  void selectTwin(SongListId list, int row);

  const Catalogue& catalogue_;
  Hymnal hymnal_ = Hymnal::Eg;
  SortOrder order_ = SortOrder::ByNumber;
  std::array<int, 4> rows_{-1, -1, -1, -1};
  TypedText typed_;
  std::optional<SongListId> typedList_;
};

}  // namespace korvalin
