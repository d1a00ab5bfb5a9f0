#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvalin::abc {

// A place in a source file, both counted from 1; the column counts characters.
struct SourcePosition {
  int line = 0;
  int column = 0;
};

struct AbcError {
  SourcePosition where;
  std::string message;  // German, for the person who edits the file
};

// One note or rest of the first voice, as played (repeats written out).
struct TuneNote {
  bool rest = false;
  int pitch = 0;            // MIDI note number; 0 for a rest
  std::int64_t length = 0;  // sixteenth notes
  bool tieToNext = false;
  bool slurred = false;     // sung on the syllable of the note before: inside a slur, not its first note
  bool breath = false;      // a breath pause after this note
  bool lineEnd = false;     // the last note or rest of a line of the tune body
  int bar = 0;              // bar as written (repeats not played out): 0 an upbeat, else from 1
  std::int64_t barPosition = 0;  // sixteenths from the start of its bar
  int meterNumerator = 0;   // the metre in force; 0 for a free metre (M:none)
  int meterDenominator = 0;
  SourcePosition where;
};

// An accompaniment chord starting at `time` (sixteenths from the start) and
// sounding until the next change. Empty `chord`: no chord ("N.C.").
struct ChordChange {
  std::int64_t time = 0;
  std::optional<int> chord;  // chord table number of the lower octave: 3 x root + 0 major, 1 minor, 2 seventh
  SourcePosition where;
};

// One number under which the tune stands in the hymnals, with its title there.
struct SongNumber {
  int eg = 0;
  std::optional<int> gl;
  std::string title;
};

struct Tune {
  // The first of `numbers`; songs that share a tune list all their numbers in one file.
  std::string title;
  std::string source;
  int egNumber = 0;
  std::optional<int> glNumber;
  std::vector<SongNumber> numbers;
  int breathPause = 5;
  int speed = 0;  // quarter notes per minute
  std::vector<TuneNote> notes;
  std::vector<ChordChange> chords;
  SourcePosition headerEnd;  // where the tune body begins
};

}  // namespace korvalin::abc
