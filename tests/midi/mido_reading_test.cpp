// An independent reader, Python's mido, must read the images and find in them
// the notes, tempo and lengths that the songs were made of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "midi/midi_builder.h"
#include "midi/preview_file.h"
#include "temp_dir.h"
#include "test_songs.h"

namespace korvalin {
namespace {

namespace fs = std::filesystem;
using test::ev;

// What read_midi.py prints, key by key.
using MidoReport = std::map<std::string, std::string>;

MidoReport readWithMido(const fs::path& file) {
  const std::string command = std::string(KORVALIN_TEST_PYTHON) + " '" + KORVALIN_TEST_SCRIPTS_DIR + "/read_midi.py' '" +
                              file.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot start: " << command;
    return {};
  }
  std::string output;
  char buffer[4096];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int status = pclose(pipe);
  if (status != 0) {
    ADD_FAILURE() << "mido did not read " << file << "\ncommand: " << command << "\n" << output;
    return {};
  }
  MidoReport report;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) report[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return report;
}

struct VoiceFacts {
  long ticks = 0;
  int notes = 0;
  int low = 128, high = -1;  // after transposition

  void addNote(int note) {
    ++notes;
    low = std::min(low, note);
    high = std::max(high, note);
  }
};

struct SongFacts {
  const char* what;
  SongModel song;
  BuildSettings settings;
  VoiceFacts melody, chords;
};

SongFacts workedExample() {
  SongFacts f{"worked example", test::workedExampleSong(), test::workedExampleSettings(), {840, 0}, {840, 0}};
  f.melody.addNote(67);
  f.melody.addNote(72);
  for (int note : {60, 64, 67}) f.chords.addNote(note);
  return f;
}

// About 200 events per voice: leading and trailing rests, ties, breath marks,
// three- and four-note chords of both octaves, transposed up by 3. Rests never
// follow each other or a marked event, so no time is dropped and each track
// lasts the sum of its lengths from the first to the last sounding event.
SongFacts longSong() {
  SongFacts f{"long song", {}, test::workedExampleSettings(), {}, {}};
  f.settings.transposition = 3;
  f.settings.breathPause = 4;
  f.settings.speed = 90;
  f.settings.melodyProgram = 73;
  f.settings.accompanimentProgram = 52;
  f.settings.accompanimentVolume = 90;
  const int t = f.settings.transposition;

  std::uint32_t seed = 20240601;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(n));
  };

  std::vector<NotenEintrag> melody = {ev(0, 4), ev(1, 2)};  // leading rests, skipped
  long melodyWert = 0;
  bool restAllowed = false;
  while (melody.size() < 196) {
    if (restAllowed && next(5) == 0) {
      const int wert = 1 + next(4);
      melody.push_back(ev(next(2), wert));
      melodyWert += wert;
      restAllowed = false;
      continue;
    }
    const int note = 55 + next(25), wert = 1 + next(8), mark = next(4) == 0 ? 1 : 0;
    if (next(4) == 0) {
      const int rest = 1 + next(4);
      melody.push_back(ev(note, wert, 0, 1));
      melody.push_back(ev(note, rest, mark));
      melodyWert += wert + rest;
    } else {
      melody.push_back(ev(note, wert, mark));
      melodyWert += wert;
    }
    f.melody.addNote(note + t);
    restAllowed = mark == 0;
  }
  melody.push_back(ev(60, 4, 1));  // its pause becomes the delta time of the end of track
  melodyWert += 4;
  f.melody.addNote(60 + t);
  melody.push_back(ev(0, 8));  // trailing rest, skipped
  f.melody.ticks = melodyWert * 60;

  auto addChordNotes = [&](int chord) {
    const int root = 48 + 12 * (chord / 36) + (chord % 36) / 3;
    f.chords.addNote(root + t);
    f.chords.addNote(root + (chord % 3 == 1 ? 3 : 4) + t);
    f.chords.addNote(root + 7 + t);
    if (chord % 3 == 2) f.chords.addNote(root + 10 + t);
  };
  std::vector<NotenEintrag> chords = {ev(-1, 4)};
  long chordWert = 0;
  restAllowed = false;
  for (int chord : {0, 2, 35, 36, 71}) {  // corners of the table, unmarked
    chords.push_back(ev(chord, 4));
    chordWert += 4;
    addChordNotes(chord);
  }
  while (chords.size() < 197) {
    if (restAllowed && next(5) == 0) {
      const int wert = 2 + next(4);
      chords.push_back(ev(-1 - next(2), wert));
      chordWert += wert;
      restAllowed = false;
      continue;
    }
    const int chord = next(72), wert = 1 + next(8), mark = next(3) == 0 ? 1 : 0;
    if (next(5) == 0) {
      chords.push_back(ev(chord, wert, 0, 1));
      chords.push_back(ev(chord, 4, mark));
      chordWert += wert + 4;
    } else {
      chords.push_back(ev(chord, wert, mark));
      chordWert += wert;
    }
    addChordNotes(chord);
    restAllowed = mark == 0;
  }
  chords.push_back(ev(-2, 8));  // trailing rest, skipped
  f.chords.ticks = chordWert * 60;

  f.song = test::songWith(melody, chords);
  return f;
}

void expectTrack(const MidoReport& r, int track, const VoiceFacts& v, int channel) {
  const std::string p = "track" + std::to_string(track) + ".";
  EXPECT_EQ(r.at(p + "ticks"), std::to_string(v.ticks));
  EXPECT_EQ(r.at(p + "notes"), std::to_string(v.notes));
  EXPECT_EQ(r.at(p + "low"), std::to_string(v.low));
  EXPECT_EQ(r.at(p + "high"), std::to_string(v.high));
  EXPECT_EQ(r.at(p + "channels"), std::to_string(channel));
  EXPECT_EQ(r.at(p + "balanced"), "1");
}

TEST(MidoReading, ImagesReadBack) {
  test::TempDir dir;
  const fs::path path = dir.file("song.mid");
  for (const SongFacts& f : {workedExample(), longSong()}) {
    for (MidiArt art : {MidiArt::Polyphon, MidiArt::Monophon}) {
      const bool poly = art == MidiArt::Polyphon;
      SCOPED_TRACE(std::string(f.what) + (poly ? " Polyphon" : " Monophon"));
      const auto image = zMidiDatenErmitteln(f.song, f.settings, "EG Nr. 1", art);
      ASSERT_TRUE(image.has_value());
      test::writeBytes(path, *image);

      const MidoReport r = readWithMido(path);
      ASSERT_FALSE(r.empty());
      EXPECT_EQ(r.at("type"), "1");
      EXPECT_EQ(r.at("ticks_per_beat"), "240");
      EXPECT_EQ(r.at("tracks"), poly ? "3" : "2");
      const int tempo = 60000000 / f.settings.speed;
      EXPECT_EQ(r.at("tempo"), std::to_string(tempo));
      EXPECT_EQ(r.at("copyright"), std::string("EG Nr. 1").append(21, ' '));
      EXPECT_EQ(r.at("track0.ticks"), "0");
      EXPECT_EQ(r.at("track0.notes"), "0");
      expectTrack(r, 1, f.melody, 0);
      if (poly) expectTrack(r, 2, f.chords, 1);

      const long longest = poly ? std::max(f.melody.ticks, f.chords.ticks) : f.melody.ticks;
      const double seconds = static_cast<double>(longest) * tempo / (240.0 * 1e6);
      EXPECT_NEAR(std::stod(r.at("length")), seconds, 1e-5);
    }
  }
}

// The copyright text names the song in its own hymnal: GL 228 is not EG 228.
TEST(MidoReading, CopyrightNamesHymnal) {
  test::TempDir dir;
  const fs::path path = dir.file("song.mid");
  const struct {
    const char* caption;
    const char* copyright;
  } cases[] = {
      {"EG 228  Er ist das Brot, der Quell", "EG Nr. 228  /  "},
      {"GL 228  Tochter Zion, freue dich", "GL Nr. 228  /  "},
      {"GL  78  Ein Lied", "GL Nr. 78  /  "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    SongModel song = test::workedExampleSong();
    song.LiedBezeichnung = c.caption;
    ASSERT_EQ(VorspielDateiErstellen(song, test::workedExampleSettings(), MidiArt::Polyphon, path),
              PreviewResult::Written);
    const MidoReport r = readWithMido(path);
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(r.at("copyright"), (std::string(c.copyright) + std::string(kMakerWebAddress)).substr(0, 29));
  }
}

}  // namespace
}  // namespace korvalin
