#include "demo_songs.h"

namespace korvalin::demo {

// Public-domain chorale melodies, one stanza each, with a plain accompaniment of
// one chord per note or per bar. Breath pauses sit at the ends of the lines.
// Both voices begin with a sounding event: leading rests are not played, so
// they would shift one voice against the other.
const std::vector<DemoSong>& demoSongs() {
  static const std::vector<DemoSong> songs = {
      {"Advent und Weihnachten", 1, 218, "Macht hoch die Tür, die Tor macht weit", 104, 8,
       // Halle 1704, E-flat major, 6/4
       "G4:4 | Bb4:8 Ab4:4 G4:8 F4:4 | Eb4:4 F4:4 G4:4 F4:8 / "
       "Bb4:4 | Ab4:8 Ab4:4 G4:8 G4:4 | F4:4 Eb4:4 F4:4 Eb4:8 / "
       "G4:4 | F4:8 F4:4 G4:4 A4:4 Bb4:4 | Bb4:4 C5:4 A4:4 Bb4:8 / "
       "F4:4 | G4:8 F4:4 G4:4 A4:4 Bb4:4 | Bb4:4 C5:4 A4:4 Bb4:8 / "
       "Bb4:4 | C5:8 Bb4:4 C5:8 Bb4:4 | C5:4 Bb4:4 Ab4:4 G4:8 / "
       "Bb4:4 | C5:8 Bb4:4 C5:8 Bb4:4 | C5:4 Bb4:4 Ab4:4 G4:8 / "
       "Bb4:4 | Eb4:8 Eb4:4 Ab4:8 G4:4 | F4:12~ F4:8 "
       "Bb4:4 | Ab4:8 G4:4 F4:4 Eb4:4 F4:4 | Eb4:12~ Eb4:8",
       "Eb:4 | Eb:12 Eb:8 Bb7:4 | Eb:12 Bb:8 / "
       "Eb:4 | Ab:12 Eb:12 | Bb7:12 Eb:8 / "
       "Eb:4 | Bb:12 Eb:4 F:4 Bb:4 | Bb:4 F7:8 Bb:8 / "
       "Bb:4 | Eb:8 Bb:4 Eb:4 F:4 Bb:4 | Bb:4 F7:8 Bb:8 / "
       "Eb:4 | Ab:8 Eb:4 Ab:8 Eb:4 | Ab:4 Eb:4 Fm:4 Eb:8 / "
       "Eb:4 | Ab:8 Eb:4 Ab:8 Eb:4 | Ab:4 Eb:4 Fm:4 Eb:8 / "
       "Eb:4 | Eb:12 Ab:8 Eb:4 | Bb:12 Bb7:8 "
       "Eb:4 | Ab:8 Eb:4 Bb7:12 | Eb:12~ Eb:8"},

      {"", 46, 249, "Stille Nacht, heilige Nacht", 76, 6,
       // Franz Gruber 1818, B-flat major, 6/8
       "F4:3 G4:1 F4:2 D4:6 | F4:3 G4:1 F4:2 D4:6 / "
       "C5:4 C5:2 A4:6 | Bb4:4 Bb4:2 F4:6 / "
       "G4:4 G4:2 Bb4:3 A4:1 G4:2 | F4:3 G4:1 F4:2 D4:6 / "
       "G4:4 G4:2 Bb4:3 A4:1 G4:2 | F4:3 G4:1 F4:2 D4:6 / "
       "C5:4 C5:2 Eb5:3 C5:1 A4:2 | Bb4:6 D5:6 / "
       "Bb4:3 F4:1 D4:2 F4:3 Eb4:1 C4:2 | Bb3:6~ Bb3:6",
       "Bb:12 | Bb:12 / F7:12 | Bb:12 / Eb:12 | Bb:12 / Eb:12 | Bb:12 / F7:12 | Bb:12 / "
       "Bb:6 F7:6 | Bb:12"},

      {"Lob und Dank", 179, 0, "Allein Gott in der Höh sei Ehr", 132, 8,
       // Nikolaus Decius 1523, F major
       "F4:4 | A4:8 Bb4:4 C5:8 Bb4:4 A4:8 G4:4 A4:8 / "
       "A4:4 | A4:8 G4:4 Bb4:4 A4:4 G4:4 F4:8 E4:4 F4:8 / "
       "F4:4 | A4:8 Bb4:4 C5:8 Bb4:4 A4:8 G4:4 A4:8 / "
       "A4:4 | A4:8 G4:4 Bb4:4 A4:4 G4:4 F4:8 E4:4 F4:8 / "
       "F4:4 | F4:8 G4:4 Bb4:4 Bb4:4 A4:4 G4:8 F4:4 G4:8 / "
       "G4:4 | A4:8 Bb4:4 C5:8 Bb4:4 A4:8 G4:4 A4:8 / "
       "F4:4 | G4:8 Bb4:4 A4:8 G4:4 F4:8 E4:4 F4:8",
       "F:4 | F:8 Bb:4 F:8 Bb:4 F:8 C:4 F:8 / "
       "F:4 | F:8 C:4 Bb:4 F:4 C:4 F:8 C7:4 F:8 / "
       "F:4 | F:8 Bb:4 F:8 Bb:4 F:8 C:4 F:8 / "
       "F:4 | F:8 C:4 Bb:4 F:4 C:4 F:8 C7:4 F:8 / "
       "F:4 | Dm:8 C:4 Bb:4 Gm:4 F:4 C:8 Dm:4 C:8 / "
       "C:4 | F:8 Bb:4 F:8 Gm:4 F:8 C:4 F:8 / "
       "F:4 | C:8 Gm:4 F:8 C:4 F:8 C7:4 F:8"},

      {"", 316, 392, "Lobe den Herren, den mächtigen König der Ehren", 150, 10,
       // Stralsund 1665, G major, 3/4
       "G4:4 G4:4 D5:4 | B4:6 A4:2 G4:4 | F#4:4 E4:4 D4:4 | E4:4 F#4:4 G4:4 | A4:12 | G4:12 / "
       "G4:4 G4:4 D5:4 | B4:6 A4:2 G4:4 | F#4:4 E4:4 D4:4 | E4:4 F#4:4 G4:4 | A4:12 | G4:12 / "
       "D5:4 D5:4 D5:4 | E5:12 / "
       "B4:4 C5:4 D5:4 | D5:6 C5:2 B4:4 | A4:12 / "
       "D4:4 E4:4 F#4:4 | G4:4 A4:4 B4:4 | A4:12 | G4:12",
       "G:12 | G:12 | D:4 Em:4 D:4 | C:4 D:4 G:4 | D7:12 | G:12 / "
       "G:12 | G:12 | D:4 Em:4 D:4 | C:4 D:4 G:4 | D7:12 | G:12 / "
       "G:12 | C:12 / "
       "G:4 Am:4 G:4 | G:6 D7:2 G:4 | D:12 / "
       "G:4 C:4 D:4 | G:4 D:4 G:4 | D7:12 | G:12"},

      {"", 321, 0, "Nun danket alle Gott", 100, 8,
       // Johann Crüger 1647, F major, 4/4
       "C5:4 | C5:4 C5:4 D5:4 D5:4 | C5:8 r:4 A4:4 | Bb4:4 A4:4 G4:4 A4:4 | G4:8 F4:8 / "
       "C5:4 | C5:4 C5:4 D5:4 D5:4 | C5:8 r:4 A4:4 | Bb4:4 A4:4 G4:4 A4:4 | G4:8 F4:8 / "
       "G4:4 | G4:4 G4:4 A4:4 A4:4 | G4:8 r:4 "
       "G4:4 | A4:4 C5:4 C5:4 B4:4 | C5:8 r:4 "
       "C5:4 | D5:4 C5:4 Bb4:4 A4:4 | Bb4:8 r:4 "
       "A4:4 | G4:4 A4:4 G4:4 G4:4 | F4:12",
       "F:4 | F:4 F:4 Bb:4 Bb:4 | F:8 r:4 F:4 | Bb:4 F:4 C:4 F:4 | C7:8 F:8 / "
       "F:4 | F:4 F:4 Bb:4 Bb:4 | F:8 r:4 F:4 | Bb:4 F:4 C:4 F:4 | C7:8 F:8 / "
       "C:4 | C:4 C:4 F:4 F:4 | C:8 r:4 "
       "C:4 | F:4 C:4 Am:4 G7:4 | C:8 r:4 "
       "F:4 | Bb:4 F:4 Gm:4 F:4 | Bb:8 r:4 "
       "F:4 | C:4 F:4 C:4 C7:4 | F:12"},

      {"", 331, 380, "Großer Gott, wir loben dich", 126, 8,
       // Vienna 1774, F major, 3/4; the lines end in rests, so no breath pauses
       "F4:8 F4:4 | F4:4 E4:4 F4:4 | G4:4 A4:4 G4:4 | F4:8 r:4 | "
       "A4:8 A4:4 | A4:4 G4:4 F4:4 | C5:4 Bb4:4 A4:4 | A4:4 G4:4 r:4 | "
       "F4:8 F4:4 | F4:4 E4:4 F4:4 | G4:4 A4:4 G4:4 | F4:8 r:4 | "
       "A4:8 A4:4 | A4:4 G4:4 F4:4 | C5:4 Bb4:4 A4:4 | A4:4 G4:4 r:4 | "
       "G4:8 A4:4 | Bb4:8 G4:4 | A4:8 Bb4:4 | C5:8 r:4 | "
       "D5:8 D5:4 | C5:4 Bb4:4 A4:4 | Bb4:4 A4:4 G4:4 | F4:12",
       "F:12 | F:4 C:4 F:4 | C:4 F:4 C:4 | F:8 r:4 | "
       "F:12 | F:4 C:4 Dm:4 | F:4 Bb:4 F:4 | F:4 C:4 r:4 | "
       "F:12 | F:4 C:4 F:4 | C:4 F:4 C:4 | F:8 r:4 | "
       "F:12 | F:4 C:4 Dm:4 | F:4 Bb:4 F:4 | F:4 C:4 r:4 | "
       "C:8 F:4 | Bb:8 C:4 | F:8 Bb:4 | C:8 r:4 | "
       "Bb:8~ Bb:4 | F:4 C7:4 F:4 | Bb:4 F:4 C7:4 | F:12"},

      {"Abend", 482, 0, "Der Mond ist aufgegangen", 92, 6,
       // Johann Abraham Peter Schulz 1790, F major, 4/4
       "F4:4 | G4:4 F4:4 Bb4:4 A4:4 | G4:8 F4:4 / "
       "A4:4 | A4:4 A4:4 D5:4 C5:4 | Bb4:8 A4:4 / "
       "A4:4 | A4:4 A4:4 Bb4:4 A4:4 | G4:8 r:4 "
       "F4:4 | G4:4 F4:4 Bb4:4 A4:4 | G4:8 F4:4 / "
       "A4:4 | A4:4 A4:4 D5:4 C5:4 | Bb4:8 A4:4 / "
       "A4:4 | A4:4 A4:4 Bb4:4 A4:4 | G4:4 G4:4 F4:8",
       "F:4 | C:4 F:4 Bb:4 F:4 | C:8 F:4 / "
       "F:4 | F:4 Dm:4 Bb:4 F:4 | Bb:8 F:4 / "
       "F:4 | F:4 Dm:4 Bb:4 F:4 | C:8 r:4 "
       "F:4 | C:4 F:4 Bb:4 F:4 | C:8 F:4 / "
       "F:4 | F:4 Dm:4 Bb:4 F:4 | Bb:8 F:4 / "
       "F:4 | F:4 Dm:4 Bb:4 F:4 | C:4 C7:4 F:8"},
  };
  return songs;
}

}  // namespace korvalin::demo
