#pragma once

#include <string>

#include "midi/midi_builder.h"
#include "songdata/song_model.h"
#include "sounds/sound_table.h"

namespace korvalin {

// What the song-setting controls show: slider positions, value label texts and
// which controls are enabled. The defaults are those of no open song: nothing
// to set, the speed in the middle of its range.
struct SongControls {
  int transposition = 0;
  int speed = kSpeedNeutral;
  int breathPause = 0;
  std::string transpositionText = "0";
  std::string speedText = std::to_string(kSpeedNeutral);
  std::string breathPauseText = "0";
  bool slidersEnabled = false;
  bool breathPauseEnabled = false;
  bool resetEnabled = false;
  friend bool operator==(const SongControls&, const SongControls&) = default;
};

// `SongSettings::Transponieren` holds the semitones + 11.
inline constexpr int kNoTransposition = 11;

// The value labels: "+4", "0", "-11"; "96".
std::string transpositionText(int semitones);
std::string speedText(int beatsPerMinute);

// The song's own settings (`LiedEinstellungen`) are the one place its
// transposition and speed are kept; the controls are computed from them.
SongControls songControls(const SongModel& song);

// A changed value marks the song changed (`LiedGeaendert`); a closed song
// takes nothing.
void setTransposition(SongModel& song, int semitones);
void setSpeed(SongModel& song, int beatsPerMinute);
// Back to the song's defaults; no longer changed.
void resetSongSettings(SongModel& song);

// What a build takes: `settings` (the song's own, or those the command line
// asks for) read as the sliders show them, the breath pause of the song, and
// the instruments and volume of `sound`.
BuildSettings buildSettings(const SongModel& song, const SongSettings& settings, const Sound& sound);

}  // namespace korvalin
