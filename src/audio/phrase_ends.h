#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "songdata/song_model.h"

namespace korvalin {

// Where the phrases of a song end in its MIDI image, in seconds from the start
// of the image (its first note).
struct SongTimes {
  // Ascending. A phrase ends with a melody note that carries a breath mark or
  // is followed by a rest (the rests of the songs close their lines). The end
  // of the song is always the last entry.
  std::vector<double> phraseEnds;
  // The end of the image: the last event of any track.
  double songEnd = 0;

  // A time in which no voice sounds: from the end of a note that leaves every
  // voice silent up to the next note's start (infinity after the last note).
  struct Rest {
    double start = 0;
    double end = 0;
  };
  // Ascending; every voice of every track counts.
  std::vector<Rest> rests;
};

// Reads the times from `image`, the MIDI file that the song's settings built
// from `song`. Nothing when the image cannot be read.
std::optional<SongTimes> findSongTimes(const SongModel& song, std::string_view image);

}  // namespace korvalin
