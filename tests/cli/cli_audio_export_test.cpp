#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "audio_test_support.h"
#include "cli_fixture.h"

namespace korvalin::test {
namespace {

// The type comes from --format, else from -o's extension, else it is MIDI.
TEST(CliAudio, TypeFromOptionOrName) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    const char* file;
    const char* codec;  // as ffprobe names it; nullptr for a MIDI file
  };
  const Case cases[] = {
      {"--format mp3", {"--format", "mp3"}, "p EG   1  Macht hoch die Tür.mp3", "mp3"},
      {"--format=opus", {"--format=opus"}, "p EG   1  Macht hoch die Tür.opus", "opus"},
      {"-o with .ogg", {"-o", "ton.ogg"}, "ton.ogg", "vorbis"},
      {"-o with .M4R", {"-o", "ton.M4R"}, "ton.M4R", "aac"},
      {"--format over the extension", {"--format", "flac", "-o", "ton.wav"}, "ton.wav", "flac"},
      {"-o with another extension", {"-o", "ton.txt"}, "ton.txt", nullptr},
      {"neither", {"--mode", "mono"}, "m EG   1  Macht hoch die Tür.mid", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliTest t;
    std::vector<std::string> args = {"export", "eg", "1"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CliRun r = t.run(args);
    EXPECT_EQ(r.code, 0) << r.err;
    const auto file = t.folder() / c.file;
    ASSERT_TRUE(std::filesystem::exists(file));
    if (c.codec) EXPECT_EQ(probe(file)["codec_name"], c.codec);
    else EXPECT_EQ(readBytes(file).substr(0, 4), "MThd");
  }
}

TEST(CliAudio, LengthOption) {
  CliTest t;
  EXPECT_EQ(t.run({"export", "eg", "1", "--length", "full", "-o", "ganz.wav"}).code, 0);
  EXPECT_EQ(t.run({"export", "eg", "1", "--length=ringtone", "-o", "kurz.wav"}).code, 0);
  // The song is far shorter than a ring tone: both hold all of it.
  EXPECT_NEAR(decode(t.folder() / "ganz.wav").seconds(), decode(t.folder() / "kurz.wav").seconds(), 0.001);
  const CliRun wrong = t.run({"export", "eg", "1", "--length", "lang", "--format", "mp3"});
  EXPECT_EQ(wrong.code, 2);
  EXPECT_NE(wrong.err.find("ringtone oder full"), std::string::npos);
}

TEST(CliAudio, FailuresLeaveNoFile) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"unknown type", {"export", "eg", "1", "--format", "aiff"}, 2, "mid, mp3, ogg, opus, m4r, wav oder flac"},
      {"audio cannot be built", {"export", "kg", "999", "--format", "mp3"}, 5,
       "Die Audiodatei konnte nicht erstellt werden!\n"},
      {"folder missing", {"export", "eg", "1", "-o", "fehlt/ton.m4r"}, 1, "konnte nicht geschrieben werden."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliTest t;
    const CliRun r = t.run(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(filesIn(t.folder()), std::vector<std::string>{"Korvalin.dat"});
  }
}

TEST(CliAudio, AllSongsAsMp3) {
  CliTest t;
  std::filesystem::create_directory(t.folder() / "out");
  const CliRun r = t.run({"export", "eg", "--all", "--format", "mp3", "--out-dir", "out"}, true);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "\rLied 1 von 3 exportiert\rLied 2 von 3 exportiert\rLied 3 von 3 exportiert\n");
  const auto files = filesIn(t.folder() / "out");
  ASSERT_EQ(files.size(), 3u);
  for (const auto& file : files) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(file.ends_with(".mp3"));
    EXPECT_EQ(probe(t.folder() / "out" / file)["codec_name"], "mp3");
  }
}

}  // namespace
}  // namespace korvalin::test
