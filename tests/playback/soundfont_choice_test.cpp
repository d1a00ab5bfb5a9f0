#include <gtest/gtest.h>

#include <filesystem>

#include "playback/soundfont_lookup.h"
#include "playback/synth_engine.h"
#include "playback_test_support.h"
#include "temp_dir.h"

namespace korvalin {
namespace {

using test::kTestSoundFont;

TEST(SoundFontChoice, SearchOrder) {
  const auto fonts = soundFontCandidates();
  ASSERT_GE(fonts.size(), 2u);
  EXPECT_EQ(fonts.front(), "/usr/share/sounds/sf2/FluidR3_GM.sf2");
  EXPECT_EQ(fonts.back(), "/usr/share/sounds/sf2/TimGM6mb.sf2");
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    for (std::size_t j = i + 1; j < fonts.size(); ++j) {
      std::error_code ec;
      EXPECT_FALSE(std::filesystem::equivalent(fonts[i], fonts[j], ec)) << fonts[i] << " and " << fonts[j];
    }
  }
}

TEST(SoundFontChoice, FirstLoadingUsed) {
  test::TempDir dir;
  test::writeBytes(dir.file("NotASoundFont.sf2"), "RIFF, but no SoundFont");
  const auto engine = SynthEngine::create({dir.file("Missing.sf2"), dir.file("NotASoundFont.sf2"), kTestSoundFont});
  ASSERT_TRUE(engine);
  EXPECT_EQ(engine->soundFont(), kTestSoundFont);
  EXPECT_FALSE(SynthEngine::create({dir.file("Missing.sf2"), dir.file("NotASoundFont.sf2")}));
}

}  // namespace
}  // namespace korvalin
