#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli_options.h"
#include "songdata/catalogue.h"

namespace korvalin::cli {

// A song of a hymnal's lists: its key and the caption it opens under.
struct SongRef {
  std::int32_t key = 0;
  std::string caption;
};

// The song named on the command line. By number: the first by-number entry
// that is a song and whose caption carries that number. By key: the first
// by-number entry with that key, else the first alphabetical one. Nothing for
// an unknown song or key 0.
std::optional<SongRef> findSong(const Catalogue& catalogue, Hymnal hymnal, const SongArgument& wanted);

// Every song of the hymnal's by-number list in list order, each key once.
std::vector<SongRef> allSongs(const Catalogue& catalogue, Hymnal hymnal);

}  // namespace korvalin::cli
