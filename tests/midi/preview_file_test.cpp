#include "midi/preview_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hex_bytes.h"
#include "temp_dir.h"
#include "test_songs.h"

namespace korvalin {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::TempDir;
using test::toHex;
using test::writeBytes;

TEST(Copyright, NumberThenWebAddress) {
  struct Case {
    const char* caption;
    const char* head;
  };
  const Case cases[] = {
      {"EG 001  Macht hoch die Tür", "EG Nr. 1  /  "},
      {"KG 007  Lobe den Herren", "GL Nr. 7  /  "},
      {"GL 228  Tochter Zion, freue dich", "GL Nr. 228  /  "},
      {"GL  78  Ein Lied", "GL Nr. 78  /  "},
      {"EG 123  Nun danket alle Gott", "EG Nr. 123  /  "},
      {"EG 12a  Ein Lied", "EG Nr. 12  /  "},
      {"EG  05  Ein Lied", "EG Nr. 5  /  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(composeCopyright(c.caption), std::string(c.head) + std::string(kMakerWebAddress));
  }
}

TEST(PreviewFile, WritesWithCopyright) {
  TempDir dir;
  const fs::path path = dir.file(kVorspielDatei);
  const SongModel song = test::workedExampleSong();  // caption "EG 001  Testlied"
  const BuildSettings settings = test::workedExampleSettings();
  for (MidiArt art : {MidiArt::Polyphon, MidiArt::Monophon}) {
    SCOPED_TRACE(art == MidiArt::Polyphon ? "Polyphon" : "Monophon");
    ASSERT_EQ(VorspielDateiErstellen(song, settings, art, path), PreviewResult::Written);
    const ByteString written = readBytes(path);
    EXPECT_EQ(toHex(written), toHex(*zMidiDatenErmitteln(song, settings, composeCopyright(song.LiedBezeichnung), art)));
    const std::string field = std::string("EG Nr. 1  /  ").append(kMakerWebAddress.substr(0, 16));
    EXPECT_EQ(written.substr(26, 29), field);
  }
}

TEST(PreviewFile, ReplacesLongerFile) {
  TempDir dir;
  const fs::path path = dir.file(kVorspielDatei);
  writeBytes(path, std::string(500, 'x'));
  ASSERT_EQ(VorspielDateiErstellen(test::workedExampleSong(), test::workedExampleSettings(), MidiArt::Polyphon, path),
            PreviewResult::Written);
  EXPECT_EQ(fs::file_size(path), 165u);
}

TEST(PreviewFile, NoImageKeepsOld) {
  TempDir dir;
  const fs::path path = dir.file(kVorspielDatei);
  writeBytes(path, "old preview");
  const SongModel badChord = test::songWith({test::ev(60, 4)}, {test::ev(72, 4)});
  EXPECT_EQ(VorspielDateiErstellen(badChord, test::workedExampleSettings(), MidiArt::Polyphon, path),
            PreviewResult::NoImage);
  BuildSettings badProgram = test::workedExampleSettings();
  badProgram.melodyProgram = 128;
  EXPECT_EQ(VorspielDateiErstellenSoundtest(test::workedExampleSong(), badProgram, SoundtestArt::Alles, path),
            PreviewResult::NoImage);
  EXPECT_EQ(readBytes(path), "old preview");
}

// Tests run as root, so permissions do not stop a write: use a path that cannot be a file.
TEST(PreviewFile, UnwritableReported) {
  TempDir dir;
  const fs::path folderInTheWay = dir.file("Temp.mid");
  fs::create_directory(folderInTheWay);
  writeBytes(folderInTheWay / "keep", "x");
  writeBytes(dir.file("plain"), "x");
  const fs::path underAFile = dir.file("plain") / "Temp.mid";
  for (const fs::path& path : {folderInTheWay, underAFile}) {
    SCOPED_TRACE(path.string());
    EXPECT_EQ(VorspielDateiErstellen(test::workedExampleSong(), test::workedExampleSettings(), MidiArt::Polyphon, path),
              PreviewResult::WriteFailed);
    EXPECT_EQ(VorspielDateiErstellenSoundtest(test::workedExampleSong(), test::workedExampleSettings(),
                                              SoundtestArt::Melodie, path),
              PreviewResult::WriteFailed);
  }
  EXPECT_TRUE(fs::is_directory(folderInTheWay));
  EXPECT_EQ(readBytes(folderInTheWay / "keep"), "x");
  EXPECT_EQ(readBytes(dir.file("plain")), "x");
}

TEST(PreviewFile, SoundtestImage) {
  TempDir dir;
  const fs::path path = dir.file(kVorspielDatei);
  writeBytes(path, std::string(500, 'x'));
  const SongModel song = test::workedExampleSong();
  const BuildSettings settings = test::workedExampleSettings();
  for (SoundtestArt art : {SoundtestArt::Melodie, SoundtestArt::Begleitung, SoundtestArt::Alles}) {
    ASSERT_EQ(VorspielDateiErstellenSoundtest(song, settings, art, path), PreviewResult::Written);
    EXPECT_EQ(toHex(readBytes(path)), toHex(*zMidiDatenErmittelnSoundtest(song, settings, art)));
  }
}

}  // namespace
}  // namespace korvalin
