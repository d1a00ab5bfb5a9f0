#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "audio/audio_export.h"
#include "audio_test_support.h"
#include "midi/preview_file.h"
#include "temp_dir.h"

namespace korvalin::test {
namespace {

const SongRenderer& smallFontRenderer() {
  static const SongRenderer renderer({kSmallSoundFont});
  return renderer;
}

// Every file type read back by ffprobe: codec, rate, channels, length, tags.
TEST(AudioFile, EveryTypeReadsBack) {
  struct Case {
    AudioFormat format;
    const char* codec;
    const char* sampleRate;
    double lengthTolerance;  // lossy codecs pad to whole frames
  };
  const Case cases[] = {
      {AudioFormat::Mp3, "mp3", "44100", 0.08},  {AudioFormat::Ogg, "vorbis", "44100", 0.03},
      {AudioFormat::Opus, "opus", "48000", 0.03}, {AudioFormat::M4r, "aac", "44100", 0.05},
      {AudioFormat::Wav, "pcm_s16le", "44100", 0.001}, {AudioFormat::Flac, "flac", "44100", 0.001},
  };
  TempDir dir;
  SongModel song = phraseSong(3, 4, PhraseEnding::Rest);
  song.LiedBezeichnung = "EG   5  Gottes Sohn ist kommen";  // as the song list pads it
  const auto settings = testSettings(120);
  const auto expectedSeconds =
      renderSongAudio(song, settings, MidiArt::Polyphon, ExportLength::RingTone, smallFontRenderer())->seconds();

  for (const Case& c : cases) {
    SCOPED_TRACE(formatName(c.format));
    const auto file = dir.file("lied" + std::string(formatExtension(c.format)));
    ASSERT_EQ(saveSongFile(song, settings, {MidiArt::Polyphon, c.format, ExportLength::RingTone}, smallFontRenderer(),
                           file),
              SongFileResult::Written);
    auto fields = probe(file);
    EXPECT_EQ(fields["codec_name"], c.codec);
    EXPECT_EQ(fields["sample_rate"], c.sampleRate);
    EXPECT_EQ(fields["channels"], "2");
    EXPECT_NEAR(std::stod(fields["duration"]), expectedSeconds, c.lengthTolerance);
    EXPECT_EQ(fields["TAG:title"], "EG 5 Gottes Sohn ist kommen");
    EXPECT_EQ(fields["TAG:album"], "Korvalin");
    if (c.format == AudioFormat::M4r) {
      EXPECT_EQ(fields["TAG:major_brand"], "M4A ");
      EXPECT_EQ(fields["profile"], "LC");
    }
  }
}

TEST(AudioFile, MidiIsPreviewImage) {
  TempDir dir;
  const SongModel song = phraseSong(2, 4, PhraseEnding::BreathMark);
  const auto settings = testSettings(96);
  const auto file = dir.file("lied.mid");
  ASSERT_EQ(saveSongFile(song, settings, {MidiArt::Monophon, AudioFormat::Mid, ExportLength::RingTone},
                         smallFontRenderer(), file),
            SongFileResult::Written);
  const auto image = zMidiDatenErmitteln(song, settings, composeCopyright(song.LiedBezeichnung), MidiArt::Monophon);
  ASSERT_TRUE(image);
  EXPECT_EQ(readBytes(file), *image);
}

TEST(AudioFile, SameSongSameBytes) {
  TempDir dir;
  const SongModel song = phraseSong(3, 4, PhraseEnding::BreathMark);
  const auto settings = testSettings(140);
  const auto first = renderSongAudio(song, settings, MidiArt::Polyphon, ExportLength::RingTone, smallFontRenderer());
  const auto second = renderSongAudio(song, settings, MidiArt::Polyphon, ExportLength::RingTone, smallFontRenderer());
  ASSERT_TRUE(first && second);
  ASSERT_GT(first->frames(), 0u);
  EXPECT_TRUE(first->samples == second->samples);

  for (AudioFormat format : {AudioFormat::Wav, AudioFormat::Mp3}) {
    SCOPED_TRACE(formatName(format));
    const std::string name(formatExtension(format));
    const SongExportChoice choice{MidiArt::Polyphon, format, ExportLength::RingTone};
    ASSERT_EQ(saveSongFile(song, settings, choice, smallFontRenderer(), dir.file("a" + name)), SongFileResult::Written);
    ASSERT_EQ(saveSongFile(song, settings, choice, smallFontRenderer(), dir.file("b" + name)), SongFileResult::Written);
    EXPECT_TRUE(readBytes(dir.file("a" + name)) == readBytes(dir.file("b" + name)));
  }
}

TEST(AudioFile, FirstNoteWithin50ms) {
  TempDir dir;
  SongModel song = phraseSong(2, 4, PhraseEnding::Rest);
  // Rests before the first note are not played.
  for (std::size_t i = static_cast<std::size_t>(song.MelodieEnde); i >= 1; --i) song.Melodie[i + 1] = song.Melodie[i];
  song.Melodie[1] = NotenEintrag{0, 16, 0, 0, 0};
  song.MelodieEnde += 1;
  const auto file = dir.file("lied.wav");
  ASSERT_EQ(saveSongFile(song, testSettings(60), {MidiArt::Monophon, AudioFormat::Wav, ExportLength::WholeSong},
                         smallFontRenderer(), file),
            SongFileResult::Written);
  const PcmAudio audio = decode(file);
  const double start = firstSoundSeconds(audio, 1e-3);  // -60 dBFS
  EXPECT_GE(start, 0.0);
  EXPECT_LE(start, 0.050);
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

TEST(AudioFile, FailedWriteLeavesNone) {
  TempDir dir;
  const SongModel song = phraseSong(2, 2, PhraseEnding::Rest);
  const SongExportChoice choice{MidiArt::Polyphon, AudioFormat::Mp3, ExportLength::RingTone};

  // A folder where the file should go: the rename fails after the temporary file was written.
  std::filesystem::create_directory(dir.file("lied.mp3"));
  EXPECT_EQ(saveSongFile(song, testSettings(120), choice, smallFontRenderer(), dir.file("lied.mp3")),
            SongFileResult::WriteFailed);
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"lied.mp3"});
  EXPECT_TRUE(std::filesystem::is_empty(dir.file("lied.mp3")));

  EXPECT_EQ(saveSongFile(song, testSettings(120), choice, smallFontRenderer(), dir.file("fehlt") / "lied.mp3"),
            SongFileResult::WriteFailed);
  EXPECT_FALSE(std::filesystem::exists(dir.file("fehlt")));
}

TEST(AudioFile, AReadOnlyFolderGetsNoFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TempDir dir;
  const auto folder = dir.file("schreibgeschützt");
  std::filesystem::create_directory(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const auto result = saveSongFile(phraseSong(2, 2, PhraseEnding::Rest), testSettings(120),
                                   {MidiArt::Polyphon, AudioFormat::Ogg, ExportLength::RingTone}, smallFontRenderer(),
                                   folder / "lied.ogg");
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  EXPECT_EQ(result, SongFileResult::WriteFailed);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(AudioFile, UnbuiltWritesNothing) {
  TempDir dir;
  const SongModel song = phraseSong(2, 2, PhraseEnding::Rest);
  const SongExportChoice choice{MidiArt::Polyphon, AudioFormat::Flac, ExportLength::RingTone};
  const SongRenderer noFont({dir.file("fehlt.sf2")});
  EXPECT_EQ(saveSongFile(song, testSettings(120), choice, noFont, dir.file("a.flac")), SongFileResult::NotBuilt);

  SongModel badChord = song;
  badChord.Begleitung[1].NotenID = 80;  // beyond the chord table
  EXPECT_EQ(saveSongFile(badChord, testSettings(120), choice, smallFontRenderer(), dir.file("b.flac")),
            SongFileResult::NotBuilt);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace korvalin::test
