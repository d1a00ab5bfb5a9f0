#pragma once

#include <filesystem>
#include <ostream>

#include "cli.h"
#include "cli_options.h"
#include "songdata/catalogue.h"

namespace korvalin::cli {

// Offers the song's ring tones (MP3 and M4R) to a phone: prints the link and
// its QR code on `out` and serves until the time is up, both files were
// fetched, or SIGINT/SIGTERM arrives. What the phone does goes to `out`,
// failures to `err`.
ExitCode runSend(const SendRequest& request, const Catalogue& catalogue, const std::filesystem::path& dataFile,
                 const CliEnvironment& env, std::ostream& out, std::ostream& err);

}  // namespace korvalin::cli
