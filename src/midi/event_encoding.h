#pragma once

#include <array>
#include <cstdint>

#include "songdata/byte_string.h"
#include "songdata/note_event.h"

namespace korvalin {

// Ticks per sixteenth note at 240 ticks per quarter note.
inline constexpr std::int64_t kTicksPerSixteenth = 60;

// The breath-pause length in ticks for a value of the breath-pause slider.
inline constexpr int breathTicks(int breathSlider) { return breathSlider * 6; }

// Appends a delta time as a variable-length quantity. Values below 16384 take
// one or two bytes; longer ones take as many as the standard quantity needs.
// False (nothing appended) for a negative value or one above 0x0FFFFFFF.
bool appendDeltaTime(ByteString& out, std::int64_t ticks);

// A working event: the fields of a song event, wide enough that joined ties
// never overflow.
struct WorkEvent {
  std::int32_t NotenID = 0;
  std::int32_t Wert = 0;
  std::int32_t Atempause = 0;
  std::int32_t Reserve = 0;
  std::int32_t Haltebogen = 0;

  static WorkEvent from(const NotenEintrag& e) {
    return {e.NotenID, e.Wert, e.Atempause, e.Reserve, e.Haltebogen};
  }
  friend bool operator==(const WorkEvent&, const WorkEvent&) = default;
};

// Note on, duration, note off and a closing one-byte delta time (00 or the
// breath pause that follows the note when `event` is marked). Appends to
// `out`; false if the duration cannot be written.
bool zzMidiNoteEintragen(ByteString& out, const WorkEvent& event, int noteNumber, std::int32_t wert,
                         std::uint8_t kanal, int breathSlider);

// The delta time of a rest of `wert` sixteenths.
bool zzMidiPauseEintragen(ByteString& out, std::int32_t wert);

// The delta time of a chord's sounding length; clears the chord's breath mark
// when the chord is too short to give up the pause.
bool zzMidiAkkordwert(ByteString& out, WorkEvent& event, std::int32_t wert, int breathSlider);

// The delta time of the breath pause.
bool zzMidiAtempausenwert(ByteString& out, int breathSlider);

// Microseconds per quarter note, most significant byte first, for a tempo in
// quarter notes per minute (taken as 10 to 720).
std::array<std::uint8_t, 3> zzMidiTempoBerechnen(std::int32_t tempo);

// High and low byte of a track length; false when `anzahl` lies outside 0 to 65535.
bool zzMidiAnzahlBerechnen(std::uint8_t& n1, std::uint8_t& n2, std::int64_t anzahl);

}  // namespace korvalin
