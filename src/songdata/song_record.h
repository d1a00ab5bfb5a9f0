#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "songdata/note_event.h"

namespace korvalin {

// The most events a voice of a song record may hold is kMaxEventIndex + 1.
inline constexpr std::int32_t kMaxEventIndex = 200;

// One song record as stored: the head and the events 0 to N of each voice.
struct SongRecord {
  SongHead head;
  std::vector<NotenEintrag> melodie;
  std::vector<NotenEintrag> begleitung;

  friend bool operator==(const SongRecord&, const SongRecord&) = default;
};

enum class SongReadStatus {
  Ok,
  Missing,  // the data file does not exist or cannot be opened
  Damaged,  // stored length differs from the real one, or the record is malformed
};

struct SongReadResult {
  SongReadStatus status = SongReadStatus::Missing;
  SongRecord record;
};

// Reads the song record at the 1-based file `position`. Damaged: a stored
// file length other than the real one, a count N1 or N2 below 0 or above 200,
// a position outside the file or a record running past its end.
SongReadResult parseSongRecord(std::string_view file, std::int32_t position);
SongReadResult readSongRecord(const std::filesystem::path& path, std::int32_t position);

}  // namespace korvalin
