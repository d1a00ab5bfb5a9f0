#pragma once

// Small song sources for the reader and builder tests, and helpers that read
// them and report an unexpected error or success with its position.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "songdata/note_event.h"
#include "songdata/song_record.h"
#include "songsource/abc_tune.h"

namespace korvalin {
void PrintTo(const NotenEintrag& event, std::ostream* os);
}  // namespace korvalin

namespace korvalin::test {

// The standard header (X, T, S, %%eg, M:4/4, L:1/4, Q:1/4=96, K:C) has eight
// lines, so an unchanged header puts the first body line on line 9.
inline constexpr int kFirstBodyLine = 9;

// A song file: the standard header with `headerChanges` applied, then `body`.
// A change replaces the header line of its field ("K:G", "%%eg 316"; the first
// change of a field replaces, later ones are added), "-S:" removes the line,
// and a field the header does not have is added just before K:.
std::string abcSong(std::string_view body, const std::vector<std::string>& headerChanges = {});

// Unexpected errors and unexpected successes are reported as test failures.
abc::Tune readTune(std::string_view text);
std::optional<abc::AbcError> readError(std::string_view text);

// Reads and builds the song record.
SongRecord buildRecord(std::string_view text);
// The error of reading or, if that succeeds, of building.
std::optional<abc::AbcError> buildError(std::string_view text);

// Where an error is expected: a line (0: any line from 1) and a range of columns.
struct Where {
  int line = 0;
  int firstColumn = 0;  // 0: any column from 1
  int lastColumn = 0;   // 0: the same as firstColumn
};
// Nothing more is checked for a missing error: that failure is reported already.
void expectAt(const std::optional<abc::AbcError>& error, Where where);

std::vector<int> pitches(const abc::Tune& tune);  // rests as 0
std::vector<std::int64_t> lengths(const abc::Tune& tune);

NotenEintrag event(int id, int wert, int breath = 0, int ties = 0);

// Events 1 to N - 1 of the melody. The leading and trailing events must not
// carry a breath mark: the program counts them when it looks for marks.
std::vector<NotenEintrag> melodyEvents(const SongRecord& record);
// The same for the accompaniment, every chord rest shown as -1.
std::vector<NotenEintrag> chordEvents(const SongRecord& record);

}  // namespace korvalin::test
