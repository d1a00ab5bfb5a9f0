#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "songdata/byte_string.h"
#include "songdata/catalogue.h"
#include "songdata/song_record.h"

namespace korvalin {

// Everything a Korvalin.dat holds. Display texts are UTF-8 and are stored in
// Windows-1252. The song with key k of a hymnal is element k - 1 of its songs.
struct DataFileContent {
  ByteString hilfeText;
  ByteString infoText;
  SongList egNr, egAz, kgNr, kgAz;
  std::vector<SongRecord> egSongs;
  std::vector<SongRecord> kgSongs;
};

// Builds the file image: header, directory, song records, then zeros up to
// the minimum length. Nothing is returned, and `error` says why, when the
// content cannot be expressed in the format (a text longer than 65,535 bytes,
// a list whose texts and keys differ in number, a key without a song, a voice
// of more than 201 events, a file above 2 GB).
std::optional<ByteString> buildDataFile(const DataFileContent& content, std::string* error = nullptr);

// Builds and writes the file atomically; no half-written file is left behind.
bool writeDataFile(const std::filesystem::path& path, const DataFileContent& content,
                   std::string* error = nullptr);

}  // namespace korvalin
