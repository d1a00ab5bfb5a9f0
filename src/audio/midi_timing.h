#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace korvalin {

// The times a Standard MIDI File holds, as far as the cut of a ring tone needs them.
struct MidiTiming {
  struct Track {
    std::vector<std::int64_t> noteOnTicks;   // every note's start, in file order
    std::vector<std::int64_t> noteOffTicks;  // every note's end, in file order
    std::int64_t endTick = 0;                // the end-of-track event
  };
  int division = 240;                    // ticks per quarter note
  std::int64_t microsPerQuarter = 500000;  // the first tempo event; 120 per minute without one
  std::vector<Track> tracks;

  double seconds(std::int64_t tick) const;
  // The latest end of any track.
  std::int64_t endTick() const;
};

// Nothing when the bytes are no readable Standard MIDI File with ticks per quarter note.
std::optional<MidiTiming> readMidiTiming(std::string_view file);

}  // namespace korvalin
