#include "session/typed_search.h"

#include <algorithm>

#include "songdata/caption.h"
#include "songdata/german_collation.h"
#include "session/messages.h"

namespace korvalin {

const std::string& TypedText::add(std::string_view character, std::int64_t nowMs) {
  if (text_.empty() || nowMs - lastMs_ > kPauseMs) text_.clear();
  text_ += character;
  lastMs_ = nowMs;
  return text_;
}

namespace {

bool isNumber(std::string_view typed) {
  return !typed.empty() && std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

int rowForTypedText(const SongList& list, SortOrder order, std::string_view typed) {
  if (typed.empty()) return -1;
  if (isNumber(typed)) {
    if (typed.size() > 3) return -1;
    const int wanted = std::stoi(std::string(typed));
    for (std::size_t k = 0; k < list.size(); ++k)
      if (list.keys[k] > 0 && songNumberFromCaption(captionFromEntry(list.texts[k], order)) == wanted)
        return static_cast<int>(k);
    return -1;
  }
  if (order != SortOrder::Alphabetical) return -1;
  const std::string prefix = germanSortKey(typed);
  if (prefix.empty()) return -1;
  for (std::size_t k = 0; k < list.size(); ++k)
    if (list.keys[k] > 0 && germanSortKey(list.texts[k]).starts_with(prefix)) return static_cast<int>(k);
  return -1;
}

TypedLookup lookUpTypedText(const SongList& list, SortOrder order, std::string_view typed, bool pauseOver) {
  constexpr std::size_t kLongestNumber = 3;
  if (isNumber(typed) && typed.size() < kLongestNumber && !pauseOver) return {TypedLookup::Next::WaitForPause, -1, {}};
  const int row = rowForTypedText(list, order, typed);
  if (row >= 0) return {TypedLookup::Next::Open, row, {}};
  if (isNumber(typed)) return {TypedLookup::Next::NoSong, -1, noSongNumbered(typed)};
  return {};
}

}  // namespace korvalin
