#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_support.h"

namespace korvalin::bench {
namespace {

int runCli(const std::vector<std::string>& args) { return runProgram(KORVALIN_BENCH_CLI, args); }

// `korvalin-cli export eg --all` on the bundled data file as a whole process:
// start-up, catalogue read, and every song opened, built and written.
void BM_ExportAll_Process(benchmark::State& state) {
  ScratchFolder out;
  const std::vector<std::string> args = {"--data", KORVALIN_BENCH_DATA_FILE, "export", "eg", "--all",
                                         "--out-dir", out.path().string()};
  for (auto _ : state) {
    if (runCli(args) != 0) {
      state.SkipWithError("korvalin-cli export --all failed");
      return;
    }
  }
}
BENCHMARK(BM_ExportAll_Process)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same for the 500-song file.
void BM_ExportAll_Process_500Songs(benchmark::State& state) {
  ScratchFolder out;
  const std::vector<std::string> args = {"--data", syntheticDataFile().string(), "export", "eg", "--all",
                                         "--out-dir", out.path().string()};
  for (auto _ : state) {
    if (runCli(args) != 0) {
      state.SkipWithError("korvalin-cli export --all failed");
      return;
    }
  }
}
BENCHMARK(BM_ExportAll_Process_500Songs)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every EG song as an MP3 ring tone, one song at a time (--jobs 1) and on
// every core side by side (range 0: no --jobs). One run each: a run takes
// tens of seconds.
void BM_ExportAllMp3_Process(benchmark::State& state) {
  ScratchFolder out;
  std::vector<std::string> args = {"--data", KORVALIN_BENCH_DATA_FILE, "export", "eg", "--all",
                                   "--format", "mp3", "--out-dir", out.path().string()};
  if (state.range(0) > 0) {
    args.push_back("--jobs");
    args.push_back(std::to_string(state.range(0)));
  }
  for (auto _ : state) {
    if (runCli(args) != 0) {
      state.SkipWithError("korvalin-cli export --all --format mp3 failed");
      return;
    }
  }
}
BENCHMARK(BM_ExportAllMp3_Process)->ArgName("jobs")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace korvalin::bench
