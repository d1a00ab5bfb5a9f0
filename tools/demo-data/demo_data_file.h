#pragma once

#include "songdata/data_file_writer.h"

namespace korvalin::demo {

// The content of the demonstration data file: the four song lists, the song
// records and the two texts. Throws std::invalid_argument when a song's
// notation is malformed or its two voices differ in length.
DataFileContent demoDataFileContent();

}  // namespace korvalin::demo
