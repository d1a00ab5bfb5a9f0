#include "sounds/sound.h"

#include "sounds/instrument_table.h"

namespace korvalin {

std::string composeSoundName(int melodyProgram, int accompanimentProgram, int accompanimentVolume) {
  return bareInstrumentName(melodyProgram) + "#" + bareInstrumentName(accompanimentProgram) + "#" +
         std::to_string(accompanimentVolume);
}

Sound makeSound(int melodyProgram, int accompanimentProgram, int accompanimentVolume) {
  return {static_cast<std::int16_t>(melodyProgram), static_cast<std::int16_t>(accompanimentProgram),
          static_cast<std::int16_t>(accompanimentVolume),
          composeSoundName(melodyProgram, accompanimentProgram, accompanimentVolume)};
}

SoundColumns soundColumns(const Sound& sound) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t hash = sound.SoundName.find('#'); hash != std::string::npos;
       hash = sound.SoundName.find('#', start)) {
    parts.push_back(sound.SoundName.substr(start, hash - start));
    start = hash + 1;
  }
  parts.push_back(sound.SoundName.substr(start));

  SoundColumns columns;
  columns.melody = parts[0];
  columns.accompaniment = parts.size() > 1 ? parts[1] : bareInstrumentName(sound.AkkordInstr);
  columns.volume = parts.size() > 2 ? parts[2] : std::to_string(sound.AkkordVol);
  if (parts.size() == 1 && columns.melody.empty()) columns.melody = bareInstrumentName(sound.MelodieInstr);
  return columns;
}

std::vector<Sound> defaultSounds() {
  return {
      Sound{},
      makeSound(19, 19, 100),
      makeSound(16, 102, 127),
      makeSound(22, 19, 100),
      makeSound(56, 19, 100),
      makeSound(42, 48, 127),
      makeSound(73, 52, 100),
      makeSound(57, 57, 112),
  };
}

}  // namespace korvalin
