#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli.h"
#include "songdata/catalogue.h"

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
  env.defaultDataFile = executableFolder(argc > 0 ? argv[0] : "") / korvalin::kDataFileName;
  env.stderrIsTerminal = isatty(STDERR_FILENO) == 1;
  return korvalin::cli::runCli(args, std::cout, std::cerr, env);
}
