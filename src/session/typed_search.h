#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "songdata/catalogue.h"

namespace korvalin {

// What the user typed into a song list: characters typed within a second of
// each other add up; after a longer pause a new text starts.
class TypedText {
 public:
  static constexpr std::int64_t kPauseMs = 1000;
  // Adds a character typed at `nowMs` and returns the text so far.
  const std::string& add(std::string_view character, std::int64_t nowMs);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::int64_t lastMs_ = 0;
};

// The row a typed text leads to, or -1. Digits name a song number ("316" is
// EG 316, in either list of the hymnal); other text, in the alphabetical list,
// the first title that starts with it (case, umlauts and punctuation as the
// list's sort order treats them).
int rowForTypedText(const SongList& list, SortOrder order, std::string_view typed);

// What typing into a song list leads to. A number opens its song only when it
// is complete: three digits, or the pause after the last digit. Opening at
// once would open EG 99 on the way to "999", which no song has.
struct TypedLookup {
  enum class Next { Open, WaitForPause, NoSong, Nothing };
  Next next = Next::Nothing;
  int row = -1;       // Open
  std::string hint;   // NoSong: "Kein Lied 999"
  friend bool operator==(const TypedLookup&, const TypedLookup&) = default;
};
TypedLookup lookUpTypedText(const SongList& list, SortOrder order, std::string_view typed, bool pauseOver);

}  // namespace korvalin
