#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "midi/event_encoding.h"
#include "midi/midi_builder.h"
#include "songdata/song_model.h"

namespace korvalin {

// Readable working events in failure messages.
inline void PrintTo(const WorkEvent& e, std::ostream* os) {
  *os << "{NotenID " << e.NotenID << ", Wert " << e.Wert << ", Atempause " << e.Atempause << ", Reserve " << e.Reserve
      << ", Haltebogen " << e.Haltebogen << "}";
}

}  // namespace korvalin

namespace korvalin::test {

// A song event: note (melody) or chord number (accompaniment), length in
// sixteenths, breath mark and tie count.
inline NotenEintrag ev(int id, int wert, int atempause = 0, int haltebogen = 0) {
  NotenEintrag e;
  e.NotenID = static_cast<std::int16_t>(id);
  e.Wert = static_cast<std::int16_t>(wert);
  e.Atempause = static_cast<std::int16_t>(atempause);
  e.Haltebogen = static_cast<std::int16_t>(haltebogen);
  return e;
}

// An open song whose voices hold the given events from index 1 on; the end
// indexes are the numbers of events, element 0 of each voice is given apart.
inline SongModel songWith(const std::vector<NotenEintrag>& melody, const std::vector<NotenEintrag>& accompaniment,
                          NotenEintrag melody0 = {}, NotenEintrag accompaniment0 = {}) {
  SongModel song;
  song.Melodie[0] = melody0;
  song.Begleitung[0] = accompaniment0;
  for (std::size_t i = 0; i < melody.size(); ++i) song.Melodie[i + 1] = melody[i];
  for (std::size_t i = 0; i < accompaniment.size(); ++i) song.Begleitung[i + 1] = accompaniment[i];
  song.MelodieEnde = static_cast<std::int32_t>(melody.size());
  song.BegleitungEnde = static_cast<std::int32_t>(accompaniment.size());
  song.LiedBezeichnung = "EG 001  Testlied";
  return song;
}

// The small song of the worked example: a quarter G, an eighth rest, a half C
// over one C major chord of 14 sixteenths.
inline SongModel workedExampleSong() { return songWith({ev(67, 4), ev(0, 2), ev(72, 8)}, {ev(36, 14)}); }

// Speed 120, no transposition, no breath pause, programs 0 and 48, volume 100.
inline BuildSettings workedExampleSettings() {
  BuildSettings s;
  s.speed = 120;
  s.transposition = 0;
  s.breathPause = 0;
  s.melodyProgram = 0;
  s.accompanimentProgram = 48;
  s.accompanimentVolume = 100;
  return s;
}

}  // namespace korvalin::test
