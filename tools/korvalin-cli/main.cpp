#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli.h"
#include "default_data_file.h"

namespace {

// The folder of the running executable, as the program finds its data file.
std::filesystem::path executableFolder(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  return exe.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  korvalin::cli::CliEnvironment env;
  env.defaultDataFile = korvalin::cli::defaultDataFile(
      executableFolder(argc > 0 ? argv[0] : ""), [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        return std::string(value);
      });
  env.stderrIsTerminal = isatty(STDERR_FILENO) == 1;
  env.stdoutIsTerminal = isatty(STDOUT_FILENO) == 1;
  return korvalin::cli::runCli(args, std::cout, std::cerr, env);
}
