#pragma once

#include <string>
#include <variant>

#include "songdata/song_record.h"
#include "songsource/abc_tune.h"

namespace korvalin::abc {

// Turns a tune into the song record the program plays: melody events with note
// numbers, lengths in sixteenths, breath marks and tie counts; chord events in
// the octave below the melody; a silent leading and trailing event in each voice.
// Fails for a tune the program could not play as written (see data/README.md).
std::variant<SongRecord, AbcError> buildSongRecord(const Tune& tune);

}  // namespace korvalin::abc
