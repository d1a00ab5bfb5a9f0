#pragma once

#include <string_view>
#include <vector>

namespace korvalin::demo {

// One hand-entered song of the demonstration data file.
struct DemoSong {
  std::string_view egHeading;  // a heading entry (key 0) placed before the song in the EG list; may be empty
  int egNumber = 0;
  int glNumber = 0;            // 0: not in the KG lists
  std::string_view title;      // first line of the text
  int speed = 0;               // default speed, quarter notes per minute
  int breath = 0;              // default breath-pause length, 0 to 10
  std::string_view melody;     // melody_notation.h
  std::string_view chords;
};

// The songs in the order of the EG list by number.
const std::vector<DemoSong>& demoSongs();

}  // namespace korvalin::demo
