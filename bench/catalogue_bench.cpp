#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "songdata/catalogue.h"
#include "songdata/file_io.h"

namespace korvalin::bench {
namespace {

void readCatalogueOf(benchmark::State& state, const std::filesystem::path& file) {
  for (auto _ : state) {
    auto catalogue = readCatalogue(file);
    if (!catalogue) {
      state.SkipWithError("the data file was refused");
      return;
    }
    benchmark::DoNotOptimize(catalogue);
  }
}

// Header and directory of the data file beside the executables, file read included.
void BM_CatalogueRead_BundledFile(benchmark::State& state) { readCatalogueOf(state, KORVALIN_BENCH_DATA_FILE); }
BENCHMARK(BM_CatalogueRead_BundledFile)->Unit(benchmark::kMicrosecond);

// The same for a file of 500 songs, the size of the real song data.
void BM_CatalogueRead_500Songs(benchmark::State& state) { readCatalogueOf(state, syntheticDataFile()); }
BENCHMARK(BM_CatalogueRead_500Songs)->Unit(benchmark::kMicrosecond);

// Parsing alone, the file already in memory.
void BM_CatalogueParse_500Songs(benchmark::State& state) {
  auto bytes = readWholeFile(syntheticDataFile());
  if (!bytes) {
    state.SkipWithError("cannot read the synthetic data file");
    return;
  }
  for (auto _ : state) {
    auto catalogue = parseCatalogue(*bytes);
    benchmark::DoNotOptimize(catalogue);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes->size()));
}
BENCHMARK(BM_CatalogueParse_500Songs)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvalin::bench
