#pragma once

#include <filesystem>
#include <ostream>

#include "cli.h"
#include "cli_options.h"
#include "midi/midi_builder.h"
#include "songdata/catalogue.h"
#include "songdata/song_model.h"

namespace korvalin::cli {

// The settings a song is built with: the command line's, else the song's own speed and breath pause.
BuildSettings buildSettingsFor(const SongModel& song, const ExportSettings& settings);

// Exports one song, or with --all every song of the hymnal. Messages go to `err`.
ExitCode runExport(const ExportRequest& request, const Catalogue& catalogue,
                   const std::filesystem::path& dataFile, const CliEnvironment& env, std::ostream& err);

}  // namespace korvalin::cli
