#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli_fixture.h"

namespace korvalin::test {
namespace {

TEST(CliExportAll, EachSongOnce) {
  CliTest t;
  std::filesystem::create_directory(t.folder() / "out");
  CliRun r = t.run({"export", "eg", "--all", "--out-dir", "out", "--mode", "mono"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");  // no progress line: stderr is no terminal

  struct Expected {
    int key;
    std::string caption;
    std::string fileName;
    BuildSettings settings;
  };
  const Expected songs[] = {
      {1, "EG   1  Macht hoch die Tür", "m EG   1  Macht hoch die Tür.mid", {96, 0, 4, 19, 19, 100}},
      {2, "EG  36  Fröhlich soll mein Herze springen", "m EG  36  Fröhlich soll mein Herze springen.mid",
       {120, 0, 0, 19, 19, 100}},
      {3, "EG 362  Ein feste Burg / Neufassung", "m EG 362  Ein feste Burg - Neufassung.mid", {80, 0, 2, 19, 19, 100}},
  };
  std::vector<std::string> expectedNames;
  for (const Expected& song : songs) expectedNames.push_back(song.fileName);
  EXPECT_EQ(filesIn(t.folder() / "out"), expectedNames);
  for (const Expected& song : songs) {
    SCOPED_TRACE(song.caption);
    EXPECT_EQ(readBytes(t.folder() / "out" / song.fileName),
              expectedImage(t.openSong(Hymnal::Eg, song.key, song.caption), song.settings, MidiArt::Monophon));
  }
}

TEST(CliExportAll, MakesMissingFolder) {
  CliTest t;
  CliRun r = t.run({"export", "eg", "--all", "--out-dir", "neu/Klingeltöne", "--mode", "mono"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(filesIn(t.folder() / "neu" / "Klingeltöne").size(), 3u);
}

TEST(CliExportAll, ProgressOnTerminal) {
  CliTest t;
  std::filesystem::create_directory(t.folder() / "out");
  CliRun onTerminal = t.run({"export", "eg", "--all", "--out-dir", "out"}, true);
  EXPECT_EQ(onTerminal.code, 0);
  EXPECT_EQ(onTerminal.err, "\rLied 1 von 3 exportiert\rLied 2 von 3 exportiert\rLied 3 von 3 exportiert\n");

  CliRun inPipe = t.run({"export", "eg", "--all", "--out-dir", "out"}, false);
  EXPECT_EQ(inPipe.code, 0);
  EXPECT_EQ(inPipe.err, "");
}

TEST(CliExportAll, UnbuiltSongReported) {
  CliTest t;
  std::filesystem::create_directory(t.folder() / "out");
  CliRun r = t.run({"export", "kg", "--all", "--out-dir", "out"}, true);

  EXPECT_EQ(r.code, 5);
  EXPECT_EQ(filesIn(t.folder() / "out"), (std::vector<std::string>{"p GL 392  Lobe den Herren.mid"}));
  EXPECT_EQ(r.err,
            "\rLied 1 von 2 exportiert\n"
            "GL 999  Defekt:\nDie MIDI-Datei konnte nicht erstellt werden!\n"
            "\rLied 2 von 2 exportiert\n");
}

// The songs are exported side by side; every file holds the bytes that an
// export of that song alone writes, audio files too.
TEST(CliExportAll, SameBytesAsOneAtATime) {
  CliTest t;
  for (const char* format : {"mid", "wav"}) {
    SCOPED_TRACE(format);
    const std::filesystem::path all = t.folder() / (std::string("alle-") + format);
    CliRun r = t.run({"export", "eg", "--all", "--out-dir", all.string(), "--format", format});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> names = filesIn(all);
    ASSERT_EQ(names.size(), 3u);
    for (const char* number : {"1", "36", "362"}) {
      SCOPED_TRACE(number);
      const std::filesystem::path one = t.folder() / (std::string("einzeln.") + format);
      ASSERT_EQ(t.run({"export", "eg", number, "--format", format, "-o", one.string()}).code, 0);
      const ByteString bytes = readBytes(one);
      EXPECT_EQ(std::count_if(names.begin(), names.end(),
                              [&](const std::string& name) { return readBytes(all / name) == bytes; }),
                1);
    }
  }
}

}  // namespace
}  // namespace korvalin::test
