#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli_fixture.h"
#include "songdata/catalogue.h"

namespace korvalin::test {
namespace {

enum class DataFileState { Good, Missing, DamagedCatalogue, DamagedSongRecord };

void spoil(const CliTest& t, DataFileState state) {
  if (state == DataFileState::Good) return;
  if (state == DataFileState::Missing) {
    std::filesystem::remove(t.dataFile());
    return;
  }
  ByteString bytes = readBytes(t.dataFile());
  if (state == DataFileState::DamagedCatalogue) {
    bytes[0] = static_cast<char>(bytes[0] ^ 1);  // the stored length no longer matches
  } else {
    // N1 of the first EG song becomes 300, more events than a song may hold.
    auto catalogue = readCatalogue(t.dataFile());
    ASSERT_TRUE(catalogue);
    std::size_t n1Offset = static_cast<std::size_t>(catalogue->egPositionen.at(0)) - 1 + 16;
    bytes[n1Offset] = static_cast<char>(300 & 0xFF);
    bytes[n1Offset + 1] = static_cast<char>(300 >> 8);
  }
  writeBytes(t.dataFile(), bytes);
}

bool anyMidiFileIn(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.path().extension() == ".mid") return true;
  return false;
}

// Without a General MIDI SoundFont an audio file cannot be rendered: the tool
// says which package brings one and ends with its own status; MIDI files do
// not need one.
TEST(CliExitCodes, NoSoundFont) {
  const struct {
    const char* name;
    std::vector<std::string> args;
    int code;
  } cases[] = {
      {"mp3", {"export", "eg", "1", "--format", "mp3"}, 6},
      {"m4r by extension", {"export", "kg", "392", "-o", "ton.m4r"}, 6},
      {"all as ogg", {"export", "eg", "--all", "--format", "ogg", "--out-dir", "neu"}, 6},
      {"midi", {"export", "eg", "1"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CliTest t;
    t.setSoundFonts({t.folder() / "fehlt.sf2", t.dataFile()});  // one missing, one no SoundFont
    const CliRun r = t.run(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.code == 0) continue;
    EXPECT_NE(r.err.find("Es wurde kein General-MIDI-SoundFont gefunden."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("sudo apt install fluid-soundfont-gm"), std::string::npos) << r.err;
    EXPECT_EQ(filesIn(t.folder()), std::vector<std::string>{"Korvalin.dat"});
  }
}

TEST(CliExitCodes, StatusAndMessage) {
  struct Case {
    const char* name;
    DataFileState state;
    std::vector<std::string> args;
    int code;
    std::string message;  // expected within stderr
  };
  const std::string dataFileMessage =
      "Die für das Programm erforderliche Datendatei ist nicht vorhanden oder beschädigt!\n";
  const Case cases[] = {
      {"done", DataFileState::Good, {"export", "eg", "1"}, 0, ""},
      {"file cannot be written", DataFileState::Good, {"export", "eg", "1", "-o", "fehlt/lied.mid"}, 1,
       "konnte nicht geschrieben werden."},
      {"output folder cannot be made", DataFileState::Good, {"export", "eg", "--all", "--out-dir", "Korvalin.dat/neu"},
       1, "kann nicht angelegt werden."},
      {"bad usage", DataFileState::Good, {"export", "eg"}, 2, "Aufruf:"},
      {"data file missing", DataFileState::Missing, {"list", "eg"}, 3, dataFileMessage},
      {"catalogue damaged", DataFileState::DamagedCatalogue, {"export", "eg", "1"}, 3, dataFileMessage},
      {"song record damaged", DataFileState::DamagedSongRecord, {"export", "eg", "1"}, 3,
       "Das ausgewählte Lied konnte nicht geöffnet werden!\nDie Datei ist beschädigt.\n"},
      {"no song with that number", DataFileState::Good, {"export", "eg", "999"}, 4,
       "Im EG gibt es kein Lied mit der Nummer 999.\n"},
      {"key 0 is no song", DataFileState::Good, {"export", "eg", "key:0"}, 4,
       "Im EG gibt es kein Lied mit dem Schlüssel 0.\n"},
      {"key in no list", DataFileState::Good, {"export", "kg", "key:3"}, 4,
       "Im KG gibt es kein Lied mit dem Schlüssel 3.\n"},
      {"MIDI file cannot be built", DataFileState::Good, {"export", "kg", "999"}, 5,
       "Die MIDI-Datei konnte nicht erstellt werden!\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliTest t;
    spoil(t, c.state);
    CliRun r = t.run(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.code == 0) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
      EXPECT_FALSE(anyMidiFileIn(t.folder()));
    }
  }
}

TEST(CliUsage, MalformedGivesStatus2) {
  const std::vector<std::string> cases[] = {
      {},
      {"spielen", "eg"},
      {"--bogus", "list", "eg"},
      {"--data"},
      {"list"},
      {"list", "xx"},
      {"list", "eg", "--sort", "date"},
      {"list", "eg", "mehr"},
      {"export", "eg"},
      {"export", "eg", "1", "2"},
      {"export", "eg", "1", "--jobs", "2"},
      {"export", "eg", "--all", "--out-dir", "o", "--jobs", "0"},
      {"export", "eg", "abc"},
      {"export", "eg", "key:"},
      {"export", "eg", "key:-1"},
      {"export", "eg", "-5"},
      {"export", "eg", "1", "--transpose", "12"},
      {"export", "eg", "1", "--transpose", "-12"},
      {"export", "eg", "1", "--transpose", "1.5"},
      {"export", "eg", "1", "--speed", "49"},
      {"export", "eg", "1", "--speed", "171"},
      {"export", "eg", "1", "--speed", ""},
      {"export", "eg", "1", "--sound", "19,19"},
      {"export", "eg", "1", "--sound", "19,128,100"},
      {"export", "eg", "1", "--sound", "-1,19,100"},
      {"export", "eg", "1", "--sound", "19,19,100,1"},
      {"export", "eg", "1", "--sound", "19,,100"},
      {"export", "eg", "1", "--mode", "stereo"},
      {"export", "eg", "1", "-o"},
      {"export", "eg", "1", "--out-dir", "."},
      {"export", "eg", "1", "--all", "--out-dir", "."},
      {"export", "eg", "--all"},
      {"export", "eg", "--all=ja", "--out-dir", "."},
      {"export", "eg", "--all", "--out-dir", ".", "-o", "lied.mid"},
      {"export", "eg", "1", "--unbekannt"},
      {"send", "eg"},
      {"send", "eg", "1", "2"},
      {"send", "eg", "1", "--format", "mp3"},
      {"send", "eg", "1", "-o", "ton.mp3"},
      {"send", "eg", "1", "--port", "80"},
      {"send", "eg", "1", "--port", "65536"},
      {"send", "eg", "1", "--minutes", "0"},
      {"send", "eg", "1", "--minutes", "61"},
      {"send", "eg", "1", "--address"},
      {"send", "eg", "1", "--transpose", "12"},
  };
  CliTest t;
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    CliRun r = t.run(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("korvalin-cli: ")) << r.err;
    EXPECT_NE(r.err.find("Aufruf:"), std::string::npos);
  }
  EXPECT_FALSE(anyMidiFileIn(t.folder()));
}

TEST(CliUsage, AcceptsRangeEnds) {
  const std::vector<std::string> cases[] = {
      {"export", "eg", "1", "--transpose", "-11"}, {"export", "eg", "1", "--transpose", "11"},
      {"export", "eg", "1", "--speed", "50"},      {"export", "eg", "1", "--speed", "170"},
      {"export", "eg", "1", "--sound", "0,127,0"}, {"export", "eg", "1", "--sound", "127,0,127"},
  };
  CliTest t;
  for (const auto& args : cases) {
    SCOPED_TRACE(::testing::PrintToString(args));
    CliRun r = t.run(args);
    EXPECT_EQ(r.code, 0) << r.err;
  }
}

TEST(CliUsage, HelpOnStdout) {
  CliTest t;
  for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"export", "eg", "-h"}}) {
    CliRun r = t.run(args);
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.starts_with("Aufruf:\n")) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
}  // namespace korvalin::test
