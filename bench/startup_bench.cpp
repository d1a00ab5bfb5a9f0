// Time from the start of the program to its window shown, offscreen, with the
// catalogue and the settings file read and the last song opened: the time the
// program logs itself at its first show.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "settings/program_data.h"
#include "songdata/catalogue.h"

extern char** environ;

namespace korvalin::bench {
namespace {

namespace fs = std::filesystem;

// A program folder with the program, the bundled data and settings that name a song.
void prepareFolder(const fs::path& folder) {
  fs::copy_file(KORVALIN_BENCH_APP, folder / "korvalin", fs::copy_options::overwrite_existing);
  fs::copy_file(KORVALIN_BENCH_DATA_FILE, folder / kDataFileName, fs::copy_options::overwrite_existing);
  const auto catalogue = readCatalogue(folder / kDataFileName);
  ProgramData data;
  data.Sounds = defaultSounds();
  data.SoundNr = 1;
  if (catalogue && catalogue->egNr.size() > 20) data.egSong = songFieldFromEntry(catalogue->egNr.texts[20]);
  writeProgramData(folder / kSettingsFileName, data);
  fs::create_directories(folder / "runtime");
  fs::permissions(folder / "runtime", fs::perms::owner_all);
}

// Starts the program, reads its start-up line, ends it; the logged milliseconds.
double startOnce(const fs::path& folder) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "QT_LOGGING_RULES=korvalin.startup.info=true",
                                  "XDG_RUNTIME_DIR=" + (folder / "runtime").string(), "HOME=" + folder.string()};
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string program = (folder / "korvalin").string();
  std::vector<char*> argv = {const_cast<char*>(program.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return -1;
  }
  std::string output;
  char buffer[512];
  double ms = -1;
  const std::string marker = "window shown after ";
  while (ms < 0) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    output.append(buffer, static_cast<std::size_t>(n));
    if (const auto at = output.find(marker); at != std::string::npos && output.find(" ms", at) != std::string::npos)
      ms = std::strtod(output.c_str() + at + marker.size(), nullptr);
  }
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
  close(pipeFds[0]);
  return ms;
}

void BM_StartupToWindowShown(benchmark::State& state) {
  ScratchFolder folder;
  prepareFolder(folder.path());
  startOnce(folder.path());  // warms the file cache
  for (auto _ : state) {
    const double ms = startOnce(folder.path());
    if (ms < 0) {
      state.SkipWithError("the program did not report its start-up");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
}
BENCHMARK(BM_StartupToWindowShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace korvalin::bench
