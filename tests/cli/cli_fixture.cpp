#include "cli_fixture.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "midi/preview_file.h"

namespace korvalin::test {
namespace {

NotenEintrag event(int id, int wert, int breath = 0, int tie = 0) {
  return {static_cast<std::int16_t>(id), static_cast<std::int16_t>(wert), static_cast<std::int16_t>(breath), 0,
          static_cast<std::int16_t>(tie)};
}

// Events 0 and N are empty, as in the program's data.
SongRecord song(int speed, int breath, std::vector<NotenEintrag> melody, std::vector<NotenEintrag> chords) {
  SongRecord record;
  record.head.Speed = speed;
  record.head.Atempause = breath;
  melody.insert(melody.begin(), NotenEintrag{});
  melody.push_back(NotenEintrag{});
  chords.insert(chords.begin(), NotenEintrag{});
  chords.push_back(NotenEintrag{});
  record.melodie = std::move(melody);
  record.begleitung = std::move(chords);
  return record;
}

}  // namespace

DataFileContent cliTestContent() {
  DataFileContent c;
  c.hilfeText = "{\\rtf1 Hilfe}";
  c.infoText = "{\\rtf1 [x]\\par Info}";
  c.egNr = {{"Advent", "EG   1  Macht hoch die Tür", "EG  36  Fröhlich soll mein Herze springen *",
             "EG 362  Ein feste Burg / Neufassung", "EG  36  Fröhlich soll mein Herze springen (Wiederholung)"},
            {0, 1, 2, 3, 2}};
  c.egAz = {{"Ein feste Burg / Neufassung  EG 362", "Fröhlich soll mein Herze springen *  EG  36",
             "Macht hoch die Tür  EG   1"},
            {3, 2, 1}};
  c.kgNr = {{"GL 392  Lobe den Herren", "GL 999  Defekt"}, {1, 2}};
  c.kgAz = {{"Defekt  GL 999", "Lobe den Herren  GL 392"}, {2, 1}};
  c.egSongs = {
      song(96, 4, {event(67, 4, 1), event(0, 2), event(72, 4, 0, 1), event(72, 4), event(65, 8)},
           {event(36, 8, 1), event(-1, 4), event(38, 8), event(15, 6)}),
      song(120, 7, {event(60, 4), event(64, 4), event(67, 8)}, {event(0, 16)}),
      song(80, 2, {event(62, 8, 1), event(69, 8)}, {event(6, 8, 1), event(27, 8)}),
  };
  c.kgSongs = {
      song(150, 10, {event(67, 4), event(67, 4), event(74, 4)}, {event(21, 12)}),
      song(100, 0, {event(60, 4)}, {event(80, 4)}),
  };
  return c;
}

CliTest::CliTest() : content_(cliTestContent()), dataFile_(dir_.file("Korvalin.dat")) {
  std::string error;
  if (!writeDataFile(dataFile_, content_, &error)) throw std::runtime_error("fixture data file: " + error);
}

CliRun CliTest::run(const std::vector<std::string>& args, bool stderrIsTerminal) const {
  cli::CliEnvironment env{dataFile_, folder(), stderrIsTerminal, soundFonts_, false};
  std::ostringstream out, err;
  CliRun result;
  result.code = cli::runCli(args, out, err, env);
  result.out = out.str();
  result.err = err.str();
  return result;
}

SongModel CliTest::openSong(Hymnal hymnal, int key, const std::string& caption) const {
  const auto& songs = hymnal == Hymnal::Eg ? content_.egSongs : content_.kgSongs;
  SongModel model;
  model.open(songs.at(key - 1), caption);
  return model;
}

ByteString expectedImage(const SongModel& song, const BuildSettings& settings, MidiArt art) {
  auto image = zMidiDatenErmitteln(song, settings, composeCopyright(song.LiedBezeichnung), art);
  if (!image) throw std::runtime_error("the expected image could not be built");
  return *image;
}

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace korvalin::test
