#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "bench_support.h"

extern char** environ;

namespace korvalin::bench {
namespace {

// Runs korvalin-cli with `args`, its output thrown away; the exit status, or -1.
int runCli(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = KORVALIN_BENCH_CLI;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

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

}  // namespace
}  // namespace korvalin::bench
