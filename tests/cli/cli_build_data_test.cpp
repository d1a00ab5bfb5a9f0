#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "abc_fixture.h"
#include "cli.h"
#include "songdata/caption.h"
#include "songdata/catalogue.h"
#include "songdata/song_record.h"
#include "songsource/catalogue_builder.h"
#include "temp_dir.h"

namespace korvalin::test {
namespace {

namespace fs = std::filesystem;

struct SongFile {
  const char* name;
  std::string text;
};

const std::vector<SongFile>& goodSongs() {
  static const std::vector<SongFile> songs = {
      {"lobe-den-herren.abc",
       "X:1\nT:Lobe den Herren, den mächtigen König der Ehren\nS:Melodie Stralsund 1665\n%%eg 316\n%%gl 392\n"
       "%%atempause 4\nM:3/4\nL:1/4\nQ:1/4=100\nK:G\n"
       "\"G\"G G d | \"Em\"B2 \"D\"A | \"G\"G \"C\"E !breath!\"D7\"D | \"G\"G3 |]\n"},
      {"stille-nacht.abc",
       "X:1\nT:Stille Nacht, heilige Nacht\nS:Melodie Franz Gruber 1818\n%%eg 46\nM:6/8\nL:1/8\nQ:3/8=40\nK:Bb\n"
       "\"Bb\"F>GF D3 | F>GF D3 | \"F7\"c2c A3 | \"Bb\"B2B F3 |]\n"},
      {"macht-hoch.abc",
       "X:1\nT:Macht hoch die Tür\nS:Melodie Halle 1704\n%%eg 1\nM:4/4\nL:1/4\nQ:1/2=60\nK:G\n"
       "|: \"G\"G2 \"D\"A B | \"C\"c2 \"G\"B2 :| \"D7\"A G \"G\"G2 |]\n"},
  };
  return songs;
}

const ByteString kHelp = "{\\rtf1\\ansi Hilfe f\\'fcr Korvalin}";
const ByteString kInfo = "{\\rtf1\\ansi Korvalin[x]Melodien gem\xE4\xDF Quellen[x]Kontakt}";

// A folder with songs/, hilfe.rtf, info.rtf and an empty out/.
class BuildDataFolder {
 public:
  explicit BuildDataFolder(const std::vector<SongFile>& songs) {
    fs::create_directory(dir_.file("songs"));
    fs::create_directory(dir_.file("out"));
    for (const SongFile& song : songs) writeBytes(dir_.file("songs") / song.name, song.text);
    writeBytes(dir_.file("hilfe.rtf"), kHelp);
    writeBytes(dir_.file("info.rtf"), kInfo);
  }

  int run(std::string& err) const {
    const cli::CliEnvironment env{dir_.file("Korvalin.dat"), dir_.path(), false, {}, false};
    std::ostringstream out, errors;
    const int code = cli::runCli({"build-data", "--songs", "songs", "--hilfe", "hilfe.rtf", "--info", "info.rtf", "-o",
                                  "out/Korvalin.dat"},
                                 out, errors, env);
    err = errors.str();
    return code;
  }

  fs::path output() const { return dir_.file("out") / "Korvalin.dat"; }
  std::vector<std::string> outputFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.file("out"))) names.push_back(entry.path().filename().string());
    return names;
  }

 private:
  TempDir dir_;
};

TEST(BuildData, ProgramReadsBack) {
  const BuildDataFolder folder(goodSongs());
  std::string err;
  ASSERT_EQ(folder.run(err), 0) << err;
  EXPECT_EQ(err, "");

  const auto catalogue = readCatalogue(folder.output());
  ASSERT_TRUE(catalogue.has_value());
  EXPECT_EQ(catalogue->hilfeText, kHelp);
  EXPECT_EQ(catalogue->infoText, kInfo);
  EXPECT_EQ(catalogue->egNr.texts,
            (std::vector<std::string>{"EG   1  Macht hoch die Tür", "EG  46  Stille Nacht, heilige Nacht",
                                      "EG 316  Lobe den Herren, den mächtigen König der Ehren"}));
  EXPECT_EQ(catalogue->kgNr.texts,
            (std::vector<std::string>{"GL 392  Lobe den Herren, den mächtigen König der Ehren"}));

  // The record each caption must open: the one built from its source.
  std::map<std::string, SongRecord> recordOfCaption;
  for (const SongFile& song : goodSongs()) {
    const abc::Tune tune = readTune(song.text);
    const SongRecord record = buildRecord(song.text);
    recordOfCaption[abc::egLabel(tune.egNumber) + "  " + tune.title] = record;
    if (tune.glNumber) recordOfCaption[abc::glLabel(*tune.glNumber) + "  " + tune.title] = record;
  }
  int opened = 0;
  for (const Hymnal hymnal : {Hymnal::Eg, Hymnal::Kg}) {
    for (const SortOrder order : {SortOrder::ByNumber, SortOrder::Alphabetical}) {
      const SongList& list = catalogue->list(hymnal, order);
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string caption = captionFromEntry(list.texts[i], order);
        SCOPED_TRACE(list.texts[i]);
        const auto position = catalogue->songPosition(hymnal, list.keys[i]);
        ASSERT_TRUE(position.has_value());
        const SongReadResult read = readSongRecord(folder.output(), *position);
        ASSERT_EQ(read.status, SongReadStatus::Ok);
        ASSERT_EQ(recordOfCaption.count(caption), 1u) << caption;
        EXPECT_EQ(read.record, recordOfCaption[caption]);
        ++opened;
      }
    }
  }
  EXPECT_EQ(opened, 8);  // three EG songs and one GL song, each in two lists
}

TEST(BuildData, BrokenSongFails) {
  struct Case {
    const char* name;
    std::string text;
    const char* message;  // a pattern for the line of stderr
  };
  const Case cases[] = {
      {"a length that is no whole number of sixteenths", abcSong("\"C\"C \"G\"D E/8"), R"(songs/kaputt\.abc:9:11: \S)"},
      {"a note out of range", abcSong("\"C\"C \"G\"D a'''"), R"(songs/kaputt\.abc:9:11: \S)"},
      {"a diminished chord", abcSong("\"C\"C |\n\"G\"D \"Bdim\"E"), R"(songs/kaputt\.abc:10:[67]: \S)"},
      {"an EG number used twice", abcSong("\"C\"C \"G\"D", {"%%eg 46"}),
       R"(songs/(kaputt|stille-nacht)\.abc:\d+:\d+: \S)"},
  };
  const ByteString older = "an older data file";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SongFile> songs = goodSongs();
    songs.push_back({"kaputt.abc", c.text});
    for (const bool olderFileThere : {false, true}) {
      SCOPED_TRACE(olderFileThere ? "over an older file" : "into an empty folder");
      const BuildDataFolder folder(songs);
      if (olderFileThere) writeBytes(folder.output(), older);
      std::string err;
      EXPECT_EQ(folder.run(err), 1);
      EXPECT_TRUE(std::regex_search(err, std::regex(std::string("(^|\n)[^\n]*") + c.message))) << err;
      if (olderFileThere) {
        EXPECT_EQ(readBytes(folder.output()), older);
        EXPECT_EQ(folder.outputFolder(), std::vector<std::string>{"Korvalin.dat"});
      } else {
        EXPECT_EQ(folder.outputFolder(), std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
}  // namespace korvalin::test
