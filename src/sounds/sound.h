#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvalin {

// A sound: the melody program, the accompaniment program and volume, and the
// display text "Melodie#Begleitung#Lautstärke" (UTF-8).
struct Sound {
  std::int16_t MelodieInstr = 0;
  std::int16_t AkkordInstr = 0;
  std::int16_t AkkordVol = 0;
  std::string SoundName;

  friend bool operator==(const Sound&, const Sound&) = default;
};

// A sound from its programs and volume, with its display text composed.
Sound makeSound(int melodyProgram, int accompanimentProgram, int accompanimentVolume);
std::string composeSoundName(int melodyProgram, int accompanimentProgram, int accompanimentVolume);

// The three columns of the sound list.
struct SoundColumns {
  std::string melody;
  std::string accompaniment;
  std::string volume;
};
// Splits SoundName at "#". A column the text does not hold is filled from the
// sound's numbers, so that a foreign settings file still shows every column.
SoundColumns soundColumns(const Sound& sound);

// Entries 0 to 7: entry 0 empty, entry 1 the standard sound, then six more.
std::vector<Sound> defaultSounds();

}  // namespace korvalin
