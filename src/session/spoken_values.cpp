#include "session/spoken_values.h"

#include <cstdlib>

namespace korvalin {

std::string transpositionWords(int semitones) {
  if (semitones == 0) return "nicht transponiert";
  const int steps = std::abs(semitones);
  return std::string(semitones > 0 ? "plus " : "minus ") + std::to_string(steps) + (steps == 1 ? " Halbton" : " Halbtöne");
}

std::string speedWords(int beatsPerMinute) {
  return std::to_string(beatsPerMinute) + (beatsPerMinute == 1 ? " Schlag pro Minute" : " Schläge pro Minute");
}

std::string volumeWords(int volume) { return "Lautstärke " + std::to_string(volume) + " von 127"; }

}  // namespace korvalin
