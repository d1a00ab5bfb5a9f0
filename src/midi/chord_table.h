#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korvalin {

inline constexpr int kChordCount = 72;

// One chord of the accompaniment; note numbers are MIDI note numbers.
struct Akkord {
  std::int16_t Oktave = 0;
  std::string AkkordName;
  std::int16_t Grundton = 0;
  std::int16_t Terz = 0;
  std::int16_t Quinte = 0;
  std::int16_t Septime = 0;  // 0 for major and minor chords

  bool hasFourNotes() const { return Septime > 1; }
};

using ChordTable = std::array<Akkord, kChordCount>;

// Builds the table: major, minor and seventh chord on each root, C to B,
// from note 48 and again from note 60. The order is part of the data format.
ChordTable xAkkordeEinrichten();

// The table, built once.
const ChordTable& Akkorde();

}  // namespace korvalin
