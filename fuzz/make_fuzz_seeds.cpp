// Writes the small seed files of fuzz/corpus: two tiny data files and the
// default settings file. Usage: make_fuzz_seeds <fuzz/corpus folder>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "settings/program_data.h"
#include "songdata/data_file_writer.h"
#include "sounds/sound.h"

using namespace korvalin;

namespace {

// A short song: a silent event at each end of both voices, as the song builder writes them.
SongRecord tinySong(int speed, int breath, int firstNote, bool withChords) {
  SongRecord song;
  song.head = {0, speed, breath, 0};
  song.melodie.push_back({0, 0, 0, 0, 0});
  for (int i = 0; i < 6; ++i)
    song.melodie.push_back({static_cast<std::int16_t>(firstNote + 2 * i), static_cast<std::int16_t>(i == 5 ? 8 : 4),
                            static_cast<std::int16_t>(i == 2), 0, static_cast<std::int16_t>(i == 3)});
  song.melodie.push_back({0, 0, 0, 0, 0});
  song.begleitung.push_back({-1, 0, 0, 0, 0});
  if (withChords) {
    song.begleitung.push_back({21, 8, 0, 0, 0});
    song.begleitung.push_back({37, 8, 0, 0, 0});
    song.begleitung.push_back({23, 16, 0, 0, 0});
  }
  song.begleitung.push_back({-1, 0, 0, 0, 0});
  return song;
}

bool writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

DataFileContent twoHymnals() {
  DataFileContent c;
  c.hilfeText = "{\\rtf1\\ansi Hilfe\\par}";
  c.infoText = "{\\rtf1\\ansi Info\\par}";
  c.egNr = {{"EG   1  Macht hoch die T\xC3\xBCr", "EG  46  Stille Nacht *"}, {1, 2}};
  c.egAz = {{"Macht hoch die T\xC3\xBCr      EG   1", "Stille Nacht *       EG  46"}, {1, 2}};
  c.kgNr = {{"Advent", "KG  12  Tochter Zion"}, {0, 1}};
  c.kgAz = {{"Tochter Zion         KG  12"}, {1}};
  c.egSongs = {tinySong(100, 5, 60, true), tinySong(80, 0, 67, false)};
  c.kgSongs = {tinySong(170, 10, 55, true)};
  return c;
}

DataFileContent oneSong() {
  DataFileContent c;
  c.egNr = {{"EG   7  O Heiland"}, {1}};
  c.egAz = {{"O Heiland            EG   7"}, {1}};
  c.kgNr = {{"Kein Lied"}, {0}};  // a list may not be empty; a heading has key 0
  c.kgAz = {{"Kein Lied"}, {0}};
  c.egSongs = {tinySong(120, 3, 64, true)};
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path corpus = argv[1];
  std::string error;
  const auto twoFile = buildDataFile(twoHymnals(), &error);
  const auto oneFile = twoFile ? buildDataFile(oneSong(), &error) : std::nullopt;
  if (!twoFile || !oneFile) {
    std::fprintf(stderr, "data file: %s\n", error.c_str());
    return 1;
  }
  ProgramData settings;
  settings.Sounds = defaultSounds();
  const bool ok = writeFile(corpus / "fuzz_data_file" / "two-hymnals.dat", *twoFile) &&
                  writeFile(corpus / "fuzz_data_file" / "one-song.dat", *oneFile) &&
                  writeFile(corpus / "fuzz_settings_file" / "defaults.pes", serializeProgramData(settings));
  return ok ? 0 : 1;
}
