#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "filetypes/audio_format.h"

namespace korvalin {
namespace {

TEST(AudioFormat, NamesAndExtensions) {
  struct Case {
    AudioFormat format;
    const char* name;
    const char* filter;
  };
  const Case cases[] = {
      {AudioFormat::Mid, "mid", "MIDI-Dateien (*.mid)"},         {AudioFormat::Mp3, "mp3", "MP3-Klingelton (*.mp3)"},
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

TEST(AudioFormat, TypedExtensionWins) {
  const struct {
    const char* typed;
    AudioFormat chosen;
    const char* saved;
    AudioFormat savedAs;
  } cases[] = {
      {"p EG 362  Ein feste Burg", AudioFormat::Mid, "p EG 362  Ein feste Burg.mid", AudioFormat::Mid},
      {"Lied 1.2", AudioFormat::Mid, "Lied 1.2.mid", AudioFormat::Mid},
      {"Lied St. Martin", AudioFormat::Mid, "Lied St. Martin.mid", AudioFormat::Mid},
      {"Handy.mid", AudioFormat::Mid, "Handy.mid", AudioFormat::Mid},
      {"Handy.MID", AudioFormat::Mid, "Handy.MID", AudioFormat::Mid},
      {"Handy.Mid", AudioFormat::Mid, "Handy.Mid", AudioFormat::Mid},
      {"Handy.midi", AudioFormat::Mid, "Handy.midi.mid", AudioFormat::Mid},
      {"Handy.mid.txt", AudioFormat::Mid, "Handy.mid.txt.mid", AudioFormat::Mid},
      {"mid", AudioFormat::Mid, "mid.mid", AudioFormat::Mid},
      // The typed extension wins over the chosen entry of the type list.
      {"Lied 1.2", AudioFormat::M4r, "Lied 1.2.m4r", AudioFormat::M4r},
      {"Handy.mp3", AudioFormat::Mid, "Handy.mp3", AudioFormat::Mp3},
      {"Handy.OPUS", AudioFormat::Wav, "Handy.OPUS", AudioFormat::Opus},
      {"Handy.mid", AudioFormat::Flac, "Handy.mid", AudioFormat::Mid},
      {"Handy.mp3.txt", AudioFormat::Ogg, "Handy.mp3.txt.ogg", AudioFormat::Ogg},
      {"Handy.m4a", AudioFormat::M4r, "Handy.m4a.m4r", AudioFormat::M4r},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " as " + std::string(formatName(c.chosen)));
    const std::string saved = withTypeExtension(c.typed, c.chosen);
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(saveTypeOf(saved, c.chosen), c.savedAs);
  }
}

TEST(AudioFormat, SettingsCodes) {
  for (std::size_t i = 0; i < allAudioFormats().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(formatCode(allAudioFormats()[i]), static_cast<std::int32_t>(i));
    EXPECT_EQ(formatFromCode(static_cast<std::int32_t>(i)), allAudioFormats()[i]);
  }
  for (const std::int32_t unknown : {-1, 7, 1000, INT32_MIN})
    EXPECT_EQ(formatFromCode(unknown), AudioFormat::Mid) << unknown;
}

}  // namespace
}  // namespace korvalin
