#pragma once

#include <ostream>

#include "sounds/sound.h"

namespace korvalin {

// Readable sounds in failure messages.
inline void PrintTo(const Sound& s, std::ostream* os) {
  *os << "{" << s.MelodieInstr << ", " << s.AkkordInstr << ", " << s.AkkordVol << ", \"" << s.SoundName << "\"}";
}

}  // namespace korvalin
