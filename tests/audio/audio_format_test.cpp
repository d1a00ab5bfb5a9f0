#include <gtest/gtest.h>

#include "audio/audio_format.h"

namespace korvalin {
namespace {

TEST(AudioFormat, NamesAndExtensions) {
  struct Case {
    AudioFormat format;
    const char* name;
    const char* filter;
  };
  const Case cases[] = {
      {AudioFormat::Mid, "mid", "MIDI-Datei (*.mid)"},         {AudioFormat::Mp3, "mp3", "MP3-Klingelton (*.mp3)"},
      {AudioFormat::Ogg, "ogg", "OGG-Klingelton (*.ogg)"},     {AudioFormat::Opus, "opus", "Opus-Klingelton (*.opus)"},
      {AudioFormat::M4r, "m4r", "iPhone-Klingelton (*.m4r)"},  {AudioFormat::Wav, "wav", "WAV-Audiodatei (*.wav)"},
      {AudioFormat::Flac, "flac", "FLAC-Audiodatei (*.flac)"},
  };
  ASSERT_EQ(allAudioFormats().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(allAudioFormats()[i], c.format);
    EXPECT_EQ(formatName(c.format), c.name);
    EXPECT_EQ(formatFromName(c.name), c.format);
    EXPECT_EQ(formatFilterText(c.format), c.filter);
    EXPECT_EQ(formatExtension(c.format).substr(1), c.name);
    EXPECT_EQ(formatExtension(c.format).front(), '.');
    EXPECT_EQ(formatFromExtension(std::string("p EG 1  Lied.") + c.name), c.format);
    EXPECT_EQ(isAudioFormat(c.format), c.format != AudioFormat::Mid);
  }
  EXPECT_EQ(encodedSampleRate(AudioFormat::Opus), 48000);
  EXPECT_EQ(encodedSampleRate(AudioFormat::M4r), 44100);
}

TEST(AudioFormat, ExtensionAnyCase) {
  EXPECT_EQ(formatFromExtension("Lied.MP3"), AudioFormat::Mp3);
  EXPECT_EQ(formatFromExtension("/a.b/Lied.M4r"), AudioFormat::M4r);
  EXPECT_EQ(formatFromExtension("Lied.midi"), std::nullopt);
  EXPECT_EQ(formatFromExtension("Lied"), std::nullopt);
  EXPECT_EQ(formatFromExtension("mp3"), std::nullopt);
  EXPECT_EQ(formatFromName("MP3"), std::nullopt);
}

}  // namespace
}  // namespace korvalin
