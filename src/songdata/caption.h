#pragma once

#include <string>
#include <string_view>

#include "songdata/hymnal.h"

namespace korvalin {

// Helpers for the display texts of the song lists (UTF-8, positions in characters).
// A by-number text: six-character label, two blanks, title from character 9.
// An alphabetical text: title, blanks, the same six-character label at the end.

std::string removeStarMarks(std::string_view text);

// The caption of the open song from a list entry: " *" marks removed, an
// alphabetical text rearranged to label, two blanks, rest; outer blanks trimmed.
std::string captionFromEntry(std::string_view entryText, SortOrder order);

// The song number: characters 4 to 6 of the caption read as a decimal number
// up to the first character that is not a digit (blanks are skipped); 0 if none.
int songNumberFromCaption(std::string_view caption);

// The caption as a title reads: the list's column padding ("EG   5  ...")
// becomes single blanks, "EG 5 Gottes Sohn ist kommen".
std::string captionWithSingleBlanks(std::string_view caption);

// The part of a by-number text from its 9th character on (the title).
std::string textFromNinthCharacter(std::string_view entryText);

}  // namespace korvalin
