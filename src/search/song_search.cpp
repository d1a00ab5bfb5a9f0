#include "search/song_search.h"

#include <algorithm>
#include <map>

#include "songdata/caption.h"
#include "songdata/utf8_text.h"

namespace korvalin {
namespace {

std::size_t hymnalIndex(Hymnal hymnal) { return hymnal == Hymnal::Eg ? 0 : 1; }
std::size_t orderIndex(SortOrder order) { return order == SortOrder::ByNumber ? 0 : 1; }

bool allDigits(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

SearchQuery::SearchQuery(std::string_view typed) {
  const FoldedText folded = foldForSearch(typed);
  // Folding keeps the words of both forms in step: blanks stand at the same word breaks.
  std::size_t plainAt = 0, contractedAt = 0;
  while (plainAt < folded.plain.size()) {
    std::size_t plainEnd = std::min(folded.plain.find(' ', plainAt), folded.plain.size());
    std::size_t contractedEnd = std::min(folded.contracted.find(' ', contractedAt), folded.contracted.size());
    FoldedText word{folded.plain.substr(plainAt, plainEnd - plainAt),
                    folded.contracted.substr(contractedAt, contractedEnd - contractedAt)};
    if (allDigits(word.plain)) {
      // Leading zeros do not count: "045" is EG 45.
      const std::size_t firstDigit = std::min(word.plain.find_first_not_of('0'), word.plain.size() - 1);
      numbers_.push_back(word.plain.substr(firstDigit));
    } else {
      words_.push_back(std::move(word));
    }
    plainAt = plainEnd + 1;
    contractedAt = contractedEnd + 1;
  }
}

SongSearch::SongSearch(const Catalogue& catalogue) {
  for (const Hymnal hymnal : {Hymnal::Eg, Hymnal::Kg}) {
    auto& songs = songs_[hymnalIndex(hymnal)];
    songs.resize(catalogue.positions(hymnal).size());
    for (const SortOrder order : {SortOrder::ByNumber, SortOrder::Alphabetical}) {
      const SongList& list = catalogue.list(hymnal, order);
      keys_[hymnalIndex(hymnal)][orderIndex(order)] = list.keys;
      for (std::size_t row = 0; row < list.size(); ++row) {
        const std::int32_t key = list.keys[row];
        if (key <= 0 || static_cast<std::size_t>(key) > songs.size()) continue;
        Song& entry = songs[static_cast<std::size_t>(key - 1)];
        if (!entry.caption.empty()) continue;
        const std::string caption = captionFromEntry(list.texts[row], order);
        entry.number = std::to_string(songNumberFromCaption(caption));
        entry.caption = captionWithSingleBlanks(caption);
        entry.title = std::string(trimBlanks(textFromNinthCharacter(caption)));
      }
    }
  }

  // A title that occurs once in each hymnal names one song of both.
  std::map<std::string, std::array<int, 2>> titleCount;
  for (std::size_t h = 0; h < 2; ++h)
    for (const Song& s : songs_[h])
      if (!s.caption.empty()) ++titleCount[s.title][h];
  std::map<std::string, std::int32_t> kgKeyOfTitle;
  for (std::size_t k = 0; k < songs_[1].size(); ++k)
    if (!songs_[1][k].caption.empty()) kgKeyOfTitle[songs_[1][k].title] = static_cast<std::int32_t>(k + 1);
  for (std::size_t k = 0; k < songs_[0].size(); ++k) {
    Song& eg = songs_[0][k];
    if (eg.caption.empty() || titleCount[eg.title] != std::array<int, 2>{1, 1}) continue;
    const std::int32_t kgKey = kgKeyOfTitle[eg.title];
    eg.otherKey = kgKey;
    songs_[1][static_cast<std::size_t>(kgKey - 1)].otherKey = static_cast<std::int32_t>(k + 1);
  }

  for (std::size_t h = 0; h < 2; ++h) {
    for (Song& s : songs_[h]) {
      if (s.caption.empty()) continue;
      std::string captions = s.caption;
      if (s.otherKey > 0) captions += " " + songs_[1 - h][static_cast<std::size_t>(s.otherKey - 1)].caption;
      s.folded = foldForSearch(captions);
    }
  }
}

const SongSearch::Song* SongSearch::song(Hymnal hymnal, std::int32_t key) const {
  const auto& songs = songs_[hymnalIndex(hymnal)];
  if (key <= 0 || static_cast<std::size_t>(key) > songs.size()) return nullptr;
  const Song& s = songs[static_cast<std::size_t>(key - 1)];
  return s.caption.empty() ? nullptr : &s;
}

bool SongSearch::matches(Hymnal hymnal, std::int32_t key, const SearchQuery& query) const {
  if (query.empty()) return true;
  const Song* s = song(hymnal, key);
  if (!s) return false;
  for (const std::string& number : query.numbers())
    if (!s->number.starts_with(number)) return false;
  for (const FoldedText& word : query.words())
    if (!foldedContains(s->folded, word)) return false;
  return true;
}

std::vector<int> SongSearch::hits(Hymnal hymnal, SortOrder order, const SearchQuery& query) const {
  const auto& keys = keys_[hymnalIndex(hymnal)][orderIndex(order)];
  std::vector<int> rows;
  rows.reserve(query.empty() ? keys.size() : 16);
  for (std::size_t row = 0; row < keys.size(); ++row)
    if (matches(hymnal, keys[row], query)) rows.push_back(static_cast<int>(row));
  return rows;
}

std::string SongSearch::caption(Hymnal hymnal, std::int32_t key) const {
  const Song* s = song(hymnal, key);
  return s ? s->caption : std::string();
}

std::optional<OtherNumber> SongSearch::otherNumber(Hymnal hymnal, std::int32_t key) const {
  const Song* s = song(hymnal, key);
  if (!s || s->otherKey <= 0) return std::nullopt;
  const Hymnal other = otherHymnal(hymnal);
  return OtherNumber{other, s->otherKey, caption(other, s->otherKey)};
}

}  // namespace korvalin
