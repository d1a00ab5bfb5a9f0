#pragma once

#include <cstdint>

namespace korvalin {

// One song event, the same for melody notes and accompaniment chords.
// Stored as five little-endian 16-bit fields (10 bytes) in Korvalin.dat.
struct NotenEintrag {
  std::int16_t NotenID = 0;     // melody: note number, 0 and 1 are rests; accompaniment: chord number, negative is a rest
  std::int16_t Wert = 0;        // length in sixteenth notes
  std::int16_t Atempause = 0;   // 1 = a breath pause follows the event
  std::int16_t Reserve = 0;     // never read
  std::int16_t Haltebogen = 0;  // number of following events tied to this one

  friend bool operator==(const NotenEintrag&, const NotenEintrag&) = default;
};

// The head of a song record: four little-endian 32-bit fields.
struct SongHead {
  std::int32_t Reserve = 0;
  std::int32_t Speed = 0;      // default speed, 50 to 170 quarter notes per minute
  std::int32_t Atempause = 0;  // default breath-pause length, 0 to 10
  std::int32_t Zusatz = 0;

  friend bool operator==(const SongHead&, const SongHead&) = default;
};

}  // namespace korvalin
