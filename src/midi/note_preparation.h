#pragma once

#include <cstdint>
#include <vector>

#include "midi/event_encoding.h"
#include "songdata/song_model.h"

namespace korvalin {

// The open song's events as prepared for one MIDI build.
struct WorkingCopies {
  std::vector<WorkEvent> MelodieKopie;
  std::int32_t MelodieKopieEnde = 0;
  std::vector<WorkEvent> BegleitungKopie;
  std::int32_t BegleitungKopieEnde = 0;
};

// Copies both voices, clears the breath mark of each voice's last event and
// joins each tied pair of equal events once. The song itself is not changed.
WorkingCopies zzMidiNotenVorbereiten(const SongModel& song);

}  // namespace korvalin
