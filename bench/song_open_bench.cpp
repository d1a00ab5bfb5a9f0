#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "songdata/catalogue.h"
#include "songdata/song_model.h"
#include "songdata/song_record.h"

namespace korvalin::bench {
namespace {

// What a click on a song does with the data file: read its record and open it.
void openSongOf(benchmark::State& state, const std::filesystem::path& file, std::int32_t key) {
  auto catalogue = readCatalogue(file);
  auto position = catalogue ? catalogue->songPosition(Hymnal::Eg, key) : std::nullopt;
  if (!position) {
    state.SkipWithError("no such song in the data file");
    return;
  }
  SongModel model;
  for (auto _ : state) {
    SongReadResult read = readSongRecord(file, *position);
    if (read.status != SongReadStatus::Ok) {
      state.SkipWithError("the song record was refused");
      return;
    }
    model.open(read.record, "EG 316  Lobe den Herren");
    benchmark::DoNotOptimize(model);
  }
}

void BM_SongOpen_BundledFile(benchmark::State& state) { openSongOf(state, KORVALIN_BENCH_DATA_FILE, 4); }
BENCHMARK(BM_SongOpen_BundledFile)->Unit(benchmark::kMicrosecond);

void BM_SongOpen_500Songs(benchmark::State& state) { openSongOf(state, syntheticDataFile(), 316); }
BENCHMARK(BM_SongOpen_500Songs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvalin::bench
