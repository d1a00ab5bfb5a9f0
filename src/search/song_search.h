#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "search/german_folding.h"
#include "songdata/catalogue.h"
#include "songdata/hymnal.h"

namespace korvalin {

// What the user typed to find a song, cut into words.
class SearchQuery {
 public:
  explicit SearchQuery(std::string_view typed = {});
  bool empty() const { return numbers_.empty() && words_.empty(); }
  // Words of digits only: the song's number in the list's hymnal starts with them.
  const std::vector<std::string>& numbers() const { return numbers_; }
  // The other words: each occurs in a caption of the song.
  const std::vector<FoldedText>& words() const { return words_; }

 private:
  std::vector<std::string> numbers_;
  std::vector<FoldedText> words_;
};

// The same song under its number in the other hymnal.
struct OtherNumber {
  Hymnal hymnal = Hymnal::Eg;
  std::int32_t key = 0;
  std::string caption;  // "GL 392 Lobe den Herren, den mächtigen König der Ehren"
  friend bool operator==(const OtherNumber&, const OtherNumber&) = default;
};

// The songs of a catalogue made ready for searching: each song's number and
// its captions folded once, so that a keystroke only compares.
//
// A song of both hymnals is found by its caption in either (the titles may
// differ between the hymnals). The data file does not link the two numbers;
// a song counts as one of both hymnals when its title occurs once in each.
class SongSearch {
 public:
  SongSearch() = default;
  explicit SongSearch(const Catalogue& catalogue);

  // Whether the song with `key` of the hymnal matches; every song matches an
  // empty query.
  bool matches(Hymnal hymnal, std::int32_t key, const SearchQuery& query) const;
  // The rows of a list whose songs match, in the list's order. An empty query
  // keeps every row, the entries that are no song included; any other query
  // only songs.
  std::vector<int> hits(Hymnal hymnal, SortOrder order, const SearchQuery& query) const;

  // The caption without the list's column padding ("EG 5 Gottes Sohn ist
  // kommen"); empty for a key that is no song.
  std::string caption(Hymnal hymnal, std::int32_t key) const;
  std::optional<OtherNumber> otherNumber(Hymnal hymnal, std::int32_t key) const;

 private:
  struct Song {
    std::string number;   // decimal, as the label shows it
    std::string caption;  // without padding
    std::string title;
    FoldedText folded;    // every caption of the song
    std::int32_t otherKey = 0;
  };
  const Song* song(Hymnal hymnal, std::int32_t key) const;

  std::array<std::vector<Song>, 2> songs_;                         // by hymnal, element key - 1
  std::array<std::array<std::vector<std::int32_t>, 2>, 2> keys_;  // the keys of each list, by row
};

constexpr Hymnal otherHymnal(Hymnal hymnal) { return hymnal == Hymnal::Eg ? Hymnal::Kg : Hymnal::Eg; }

}  // namespace korvalin
