#pragma once

#include <string>

namespace korvalin {

// The song-setting and volume values as a screen reader speaks them, where the
// labels show bare numbers: "plus 2 Halbtöne", "88 Schläge pro Minute".
std::string transpositionWords(int semitones);
std::string speedWords(int beatsPerMinute);
std::string volumeWords(int volume);

}  // namespace korvalin
