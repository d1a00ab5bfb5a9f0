#pragma once

#include <cstdint>
#include <vector>

#include "sounds/sound.h"

namespace korvalin {

// The sounds, entries 0 to N (entry 0 holds no sound, entry 1 is the standard
// sound), and the index of the current one.
struct SoundTable {
  std::vector<Sound> Sounds = defaultSounds();
  std::int32_t SoundNr = 0;

  int count() const { return static_cast<int>(Sounds.size()) - 1; }  // N
  const Sound& current() const;
  bool isStandardCurrent() const { return SoundNr == 1; }

  // A SoundNr of 0 or less, or above N, becomes 1.
  void normaliseSoundNr();
  // Rows of the sound list in displayed order: sound indices 1 to N sorted
  // ascending by melody instrument name (case-insensitive, umlauts with their
  // base letter, punctuation ignored); equal names keep their index order.
  std::vector<int> rowOrder() const;

  // Appends a sound and makes it current; returns its index.
  int append(const Sound& sound);
  // Replaces the current sound; false (nothing changed) for the standard sound.
  bool replaceCurrent(const Sound& sound);
  // Deletes the current sound; the sound whose row takes the deleted row's
  // place (or the new last row) becomes current. False for the standard sound.
  bool deleteCurrent();
};

}  // namespace korvalin
