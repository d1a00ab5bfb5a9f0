#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "search/song_search.h"

namespace korvalin::bench {
namespace {

// 1,000 songs in each hymnal, their titles made of words of real first lines,
// so that the words typed find a few of them.
Catalogue thousandSongs() {
  const char* const words[] = {"Lobe", "den", "Herren", "Großer", "Gott", "wir", "loben", "dich", "Macht", "hoch",
                               "die", "Tür", "Jesu,", "meine", "Freude", "Wie", "schön", "leuchtet", "der",
                               "Morgenstern", "Nun", "danket", "alle", "Befiehl", "du", "deine", "Wege", "Gläub'gen",
                               "Ehren", "König", "mächtigen", "fröhlich"};
  constexpr std::size_t kWords = std::size(words);
  Catalogue c;
  for (SongList* list : {&c.egNr, &c.kgNr}) {
    for (std::size_t k = 0; k < 1000; ++k) {
      std::string title;
      for (std::size_t w = 0; w < 6; ++w) title += std::string(words[(k * 7 + w * 13 + k / 32) % kWords]) + " ";
      char label[16];
      std::snprintf(label, sizeof label, "%s%4zu", list == &c.egNr ? "EG" : "GL", k + 1);
      list->texts.push_back(std::string(label) + "  " + title);
      list->keys.push_back(static_cast<std::int32_t>(k + 1));
    }
  }
  c.egAz = c.egNr;
  c.kgAz = c.kgNr;
  c.egPositionen.assign(1000, 1);
  c.kgPositionen.assign(1000, 1);
  return c;
}

// One keystroke in the search field: the typed text folded and cut into
// words, then every caption of the list compared. Goal: at most 0.2 ms.
void BM_SearchKeystroke_1000Captions(benchmark::State& state, const char* typed) {
  const SongSearch search(thousandSongs());
  std::size_t hits = 0;
  for (auto _ : state) {
    const std::vector<int> rows = search.hits(Hymnal::Eg, SortOrder::ByNumber, SearchQuery(typed));
    hits = rows.size();
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK_CAPTURE(BM_SearchKeystroke_1000Captions, gross_gott, "gross gott")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke_1000Captions, lobe_den_herren, "Lobe den Herren, den mächtigen")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke_1000Captions, number, "31")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchKeystroke_1000Captions, no_hit, "sternenzelt")->Unit(benchmark::kMicrosecond);

// Folding the captions of both hymnals once, when the window starts.
void BM_SearchIndex_2000Captions(benchmark::State& state) {
  const Catalogue catalogue = thousandSongs();
  for (auto _ : state) {
    SongSearch search(catalogue);
    benchmark::DoNotOptimize(search);
  }
}
BENCHMARK(BM_SearchIndex_2000Captions)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvalin::bench
