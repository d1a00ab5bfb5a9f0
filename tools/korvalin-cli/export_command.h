#pragma once

#include <filesystem>
#include <ostream>

#include "cli.h"
#include "cli_options.h"
#include "songdata/catalogue.h"

namespace korvalin::cli {

// Exports one song, or with --all every song of the hymnal. Messages go to `err`.
ExitCode runExport(const ExportRequest& request, const Catalogue& catalogue,
                   const std::filesystem::path& dataFile, const CliEnvironment& env, std::ostream& err);

}  // namespace korvalin::cli
