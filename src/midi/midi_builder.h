#pragma once

#include <optional>
#include <string_view>

#include "songdata/byte_string.h"
#include "songdata/song_model.h"

namespace korvalin {

// Melody only, or melody with chord accompaniment.
enum class MidiArt { Polyphon, Monophon };

// The three modes of the sound editor's test buttons.
enum class SoundtestArt { Melodie, Begleitung, Alles };

// What a build reads from the song settings and the sound.
struct BuildSettings {
  int speed = kSpeedNeutral;         // quarter notes per minute
  int transposition = 0;             // semitones, -11 to 11
  int breathPause = 0;               // breath-pause slider, 0 to 10
  int melodyProgram = 19;            // 0 to 127
  int accompanimentProgram = 19;     // 0 to 127
  int accompanimentVolume = 100;     // 0 to 127

  friend bool operator==(const BuildSettings&, const BuildSettings&) = default;
};

// The Standard MIDI File image of the song: header, tempo and copyright track,
// melody track and (Polyphon) accompaniment track. `copyright` is UTF-8; its
// first 29 characters are written. Nothing is returned when the image cannot
// be built: a note outside 0 to 127 after transposition, a chord number above
// 71, a program or volume outside 0 to 127, a negative or unwritable duration,
// a track above 65,535 bytes.
std::optional<ByteString> zMidiDatenErmitteln(const SongModel& song, const BuildSettings& settings,
                                              std::string_view copyright, MidiArt art);

// The image for the sound editor's test buttons: blank copyright, the
// programs and volume of `settings`, and the mode's tracks.
std::optional<ByteString> zMidiDatenErmittelnSoundtest(const SongModel& song, const BuildSettings& settings,
                                                       SoundtestArt art);

}  // namespace korvalin
