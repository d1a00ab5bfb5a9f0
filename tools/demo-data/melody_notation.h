#pragma once

#include <string_view>
#include <vector>

#include "songdata/note_event.h"

namespace korvalin::demo {

// A compact text form for entering songs by hand. Tokens are separated by
// blanks; "|" marks a bar line and is skipped.
//   melody:         G4:4   note G of octave 4 (MIDI 67) for 4 sixteenths; # and b
//                          raise and lower (Bb3, F#4)
//   accompaniment:  Eb:8   Eb major for 8 sixteenths; Fm minor, Bb7 seventh chord,
//                          always the chord whose root lies in the octave from note 48
//   both:           r:4    a rest
//                   ~      after a duration: the next event is tied to this one
//                   /      a breath pause after the event before
// A malformed token throws std::invalid_argument.
std::vector<NotenEintrag> parseMelody(std::string_view notation);
std::vector<NotenEintrag> parseChords(std::string_view notation);

// The summed length of the events in sixteenths.
int totalSixteenths(const std::vector<NotenEintrag>& events);

}  // namespace korvalin::demo
