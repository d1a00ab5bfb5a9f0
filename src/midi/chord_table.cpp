#include "midi/chord_table.h"

#include <string_view>
#include <vector>

namespace korvalin {

ChordTable xAkkordeEinrichten() {
  constexpr std::string_view kNames =
      "C,Cm,C7,C#,C#m,C#7,D,Dm,D7,D#,D#m,D#7,E,Em,E7,F,Fm,F7,F#,F#m,F#7,G,Gm,G7,G#,G#m,G#7,A,Am,A7,A#,A#m,A#7,B,Bm,B7,";
  const std::string both = std::string(kNames) + std::string(kNames);
  std::vector<std::string> names;
  std::size_t start = 0;
  for (std::size_t comma = both.find(','); comma != std::string::npos; comma = both.find(',', start)) {
    names.push_back(both.substr(start, comma - start));
    start = comma + 1;
  }

  ChordTable table{};
  int index = -1;
  for (int root = 48; root <= 71; ++root) {
    const auto octave = static_cast<std::int16_t>(root >= 60 ? 1 : 0);
    const auto r = static_cast<std::int16_t>(root);
    const struct {
      int third;
      int seventh;
    } kinds[] = {{4, 0}, {3, 0}, {4, 10}};  // major, minor, seventh
    for (const auto& kind : kinds) {
      Akkord& chord = table[static_cast<std::size_t>(++index)];
      chord.Oktave = octave;
      chord.AkkordName = names[static_cast<std::size_t>(index)];
      chord.Grundton = r;
      chord.Terz = static_cast<std::int16_t>(r + kind.third);
      chord.Quinte = static_cast<std::int16_t>(r + 7);
      chord.Septime = static_cast<std::int16_t>(kind.seventh ? r + kind.seventh : 0);
    }
  }
  return table;
}

const ChordTable& Akkorde() {
  static const ChordTable table = xAkkordeEinrichten();
  return table;
}

}  // namespace korvalin
