#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli.h"

namespace korvalin::cli {

// "build-data" and "check-song": the commands that turn the song sources into
// Korvalin.dat. Nothing when `args` is not one of them.
std::optional<int> runDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                  const CliEnvironment& env);

}  // namespace korvalin::cli
