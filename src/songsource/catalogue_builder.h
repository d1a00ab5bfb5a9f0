#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "songdata/data_file_writer.h"
#include "songsource/abc_tune.h"

namespace korvalin::abc {

// A song read from its source file.
struct SongSource {
  std::filesystem::path file;
  Tune tune;
  SongRecord record;
};

struct CatalogueError {
  std::filesystem::path file;
  AbcError error;
};

// The six-character labels of the lists: "EG 316", "EG  46", "GL 380".
std::string egLabel(int number);
std::string glLabel(int number);

// The four song lists and the song records of both hymnals: the lists by number
// in number order, the alphabetical ones in German order; every song of the
// Gotteslob lists is also an EG song. Fails for a number used twice.
std::variant<DataFileContent, CatalogueError> buildCatalogue(const std::vector<SongSource>& songs);

}  // namespace korvalin::abc
