#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "midi/preview_file.h"
#include "midi_file_name.h"

namespace korvalin::test {
namespace {

using namespace std::string_literals;

TEST(CliExport, DefaultsAsPreview) {
  CliTest t;
  CliRun r = t.run({"export", "eg", "1"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");

  const std::string caption = "EG   1  Macht hoch die Tür";
  const ByteString written = readBytes(t.folder() / ("p " + caption + ".mid"));
  // The song's own speed and breath pause, no transposition, the standard sound.
  const BuildSettings defaults{.speed = 96, .transposition = 0, .breathPause = 4,
                               .melodyProgram = 19, .accompanimentProgram = 19, .accompanimentVolume = 100};
  const SongModel song = t.openSong(Hymnal::Eg, 1, caption);
  EXPECT_EQ(written, expectedImage(song, defaults, MidiArt::Polyphon));

  const auto preview = t.folder() / "Temp.mid";
  ASSERT_EQ(VorspielDateiErstellen(song, defaults, MidiArt::Polyphon, preview), PreviewResult::Written);
  EXPECT_EQ(written, readBytes(preview));
}

TEST(CliExport, OptionsAndSongForms) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Hymnal hymnal;
    int key;
    std::string caption;
    BuildSettings settings;
    MidiArt art;
    std::string fileName;
  };
  const Case cases[] = {
      {"melody only", {"export", "eg", "1", "--mode", "mono"}, Hymnal::Eg, 1, "EG   1  Macht hoch die Tür",
       {96, 0, 4, 19, 19, 100}, MidiArt::Monophon, "m EG   1  Macht hoch die Tür.mid"},
      {"sound, transposition and speed",
       {"export", "eg", "1", "--sound", "40,41,90", "--transpose", "-3", "--speed", "60"}, Hymnal::Eg, 1,
       "EG   1  Macht hoch die Tür", {60, -3, 4, 40, 41, 90}, MidiArt::Polyphon, "p EG   1  Macht hoch die Tür.mid"},
      // The first by-number entry with key 2 gives the caption, its " *" mark removed;
      // the song has no breath marks, so no breath pause whatever its head says.
      {"list key and output file", {"export", "eg", "key:2", "--transpose=+11", "-o", "lied.mid"}, Hymnal::Eg, 2,
       "EG  36  Fröhlich soll mein Herze springen", {120, 11, 0, 19, 19, 100}, MidiArt::Polyphon, "lied.mid"},
      {"number shared by two entries", {"export", "eg", "36"}, Hymnal::Eg, 2,
       "EG  36  Fröhlich soll mein Herze springen", {120, 0, 0, 19, 19, 100}, MidiArt::Polyphon,
       "p EG  36  Fröhlich soll mein Herze springen.mid"},
      {"catholic hymnal, options with =", {"export", "kg", "392", "--mode=mono", "--speed=170", "--sound=0,127,0"},
       Hymnal::Kg, 1, "GL 392  Lobe den Herren", {170, 0, 0, 0, 127, 0}, MidiArt::Monophon,
       "m GL 392  Lobe den Herren.mid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CliTest t;
    CliRun r = t.run(c.args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(filesIn(t.folder()), (std::vector<std::string>{"Korvalin.dat", c.fileName}));
    EXPECT_EQ(readBytes(t.folder() / c.fileName),
              expectedImage(t.openSong(c.hymnal, c.key, c.caption), c.settings, c.art));
  }
}

TEST(CliExport, SlashBecomesDash) {
  CliTest t;
  CliRun r = t.run({"export", "eg", "362"});
  ASSERT_EQ(r.code, 0) << r.err;

  EXPECT_EQ(filesIn(t.folder()),
            (std::vector<std::string>{"Korvalin.dat", "p EG 362  Ein feste Burg - Neufassung.mid"}));
  // The copyright text inside is built from the caption as it is.
  const SongModel song = t.openSong(Hymnal::Eg, 3, "EG 362  Ein feste Burg / Neufassung");
  EXPECT_EQ(readBytes(t.folder() / "p EG 362  Ein feste Burg - Neufassung.mid"),
            expectedImage(song, {80, 0, 2, 19, 19, 100}, MidiArt::Polyphon));
}

// Writes past `bytes` fail as on a full disk while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = nullptr;
};

// A write that fails keeps the file that was there: the new content goes to a
// file beside it first, and a file marked read-only is not replaced.
TEST(CliExport, FailedWriteKeepsOld) {
  const struct {
    const char* what;
    bool readOnly;
    bool diskFull;
  } cases[] = {
      {"file marked read-only", true, false},
      {"no room for the new content", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CliTest t;
    const auto target = t.folder() / "alt.mid";
    const ByteString old(4096, 'x');
    writeBytes(target, old);
    if (c.readOnly)
      std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                               std::filesystem::perms::others_read);
    CliRun r;
    {
      std::optional<FileSizeLimit> limit;
      if (c.diskFull) limit.emplace(64);
      r = t.run({"export", "eg", "1", "-o", "alt.mid"});
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("konnte nicht geschrieben werden."), std::string::npos) << r.err;
    EXPECT_EQ(readBytes(target), old);
    EXPECT_EQ(filesIn(t.folder()), (std::vector<std::string>{"Korvalin.dat", "alt.mid"}));
  }
}

TEST(MidiFileName, ReplacesOnlyBadChars) {
  struct Case {
    MidiArt art;
    std::string caption;
    std::string expected;
  };
  const Case cases[] = {
      {MidiArt::Polyphon, "EG 362  Ein feste Burg", "p EG 362  Ein feste Burg.mid"},
      {MidiArt::Monophon, "EG 1  a/b/c", "m EG 1  a-b-c.mid"},
      {MidiArt::Polyphon, "../../etc", "p ..-..-etc.mid"},
      {MidiArt::Polyphon, "a\0b"s, "p a-b.mid"},
      {MidiArt::Monophon, "Tür: \"?*\\<>|", "m Tür: \"?*\\<>|.mid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(cli::midiFileName(c.art, c.caption), c.expected);
  }
}

}  // namespace
}  // namespace korvalin::test
