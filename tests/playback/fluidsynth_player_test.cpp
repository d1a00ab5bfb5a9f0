#include "playback/fluidsynth_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "playback/playback_log.h"
#include "playback_test_support.h"
#include "temp_dir.h"

// There is no audio device on the build machines: the player must open its
// previews, fail to reach a sound card, stay silent on the terminal and never hang.
namespace korvalin {
namespace {

using State = FluidSynthPlayer::SoundFontState;
using test::kTestSoundFont;
using test::littleSong;
using test::StderrCapture;
using test::TempDir;
using test::writeImage;

class FluidPlayer : public ::testing::Test {
 protected:
  void SetUp() override { writeImage(littleSong(), BuildSettings{}, MidiArt::Polyphon, preview_); }

  TempDir dir_;
  const std::filesystem::path preview_ = dir_.file("Temp.mid");
};

TEST_F(FluidPlayer, QuietWithoutDevice) {
  StderrCapture stderrText;
  auto player = std::make_unique<FluidSynthPlayer>(std::vector{kTestSoundFont});
  player->loadSoundFontInBackground();
  player->waitForSoundFont();
  ASSERT_EQ(player->soundFontState(), State::Ready);

  const auto begin = std::chrono::steady_clock::now();
  player->start(preview_);
  EXPECT_TRUE(player->previewOpen());
  player->stop();
  EXPECT_FALSE(player->previewOpen());
  player->start(preview_);
  player->start(preview_);
  player->stop();
  player->stop();
  player.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
  EXPECT_EQ(stderrText.finish(), "");
}

TEST_F(FluidPlayer, StartBeforeFontReady) {
  FluidSynthPlayer player({kTestSoundFont});
  player.start(preview_);
  EXPECT_TRUE(player.startPending());
  EXPECT_FALSE(player.previewOpen());
  player.loadSoundFontInBackground();
  player.waitForSoundFont();
  EXPECT_FALSE(player.startPending());
  EXPECT_TRUE(player.previewOpen());
}

TEST_F(FluidPlayer, StartWhileFontLoads) {
  FluidSynthPlayer player({kTestSoundFont});
  player.loadSoundFontInBackground();
  player.start(preview_);  // before or after the load ends
  player.waitForSoundFont();
  EXPECT_FALSE(player.startPending());
  EXPECT_TRUE(player.previewOpen());
}

TEST_F(FluidPlayer, StopBeforeFontLoaded) {
  FluidSynthPlayer player({kTestSoundFont});
  player.stop();
  player.start(preview_);
  player.stop();
  EXPECT_FALSE(player.startPending());
  // The window may now rewrite or delete the file.
  std::filesystem::remove(preview_);
  player.loadSoundFontInBackground();
  player.waitForSoundFont();
  EXPECT_EQ(player.soundFontState(), State::Ready);
  EXPECT_FALSE(player.previewOpen());
}

// The window starts and stops previews in quick succession while the SoundFont
// still loads and, where there is an audio device, while FluidSynth's audio
// thread plays: the player ends in the state of the last call, every time.
TEST_F(FluidPlayer, QuickCallsEndInLast) {
  FluidSynthPlayer player({kTestSoundFont});
  player.loadSoundFontInBackground();
  for (int i = 0; i <= 300; ++i) {  // ends with a start
    SCOPED_TRACE(i);
    const bool loaded = player.soundFontState() == State::Ready;
    if (i % 3 == 2) {
      player.stop();
      EXPECT_FALSE(player.previewOpen());
      EXPECT_FALSE(player.startPending());
    } else {
      player.start(preview_);
      if (loaded) {
        EXPECT_TRUE(player.previewOpen());
      }
    }
  }
  player.waitForSoundFont();
  EXPECT_TRUE(player.previewOpen()) << "the last call was a start";
  player.stop();
  EXPECT_FALSE(player.previewOpen());
}

TEST_F(FluidPlayer, FileReadAtStart) {
  FluidSynthPlayer player({kTestSoundFont});
  player.start(preview_);
  std::filesystem::remove(preview_);  // not allowed by the window's rules, but must not matter
  player.loadSoundFontInBackground();
  player.waitForSoundFont();
  EXPECT_TRUE(player.previewOpen());

  player.start(dir_.file("Missing.mid"));
  EXPECT_FALSE(player.previewOpen());
}

TEST_F(FluidPlayer, NoSoundFontIsQuiet) {
  StderrCapture stderrText;
  {
    FluidSynthPlayer player({dir_.file("Missing.sf2"), dir_.file("Temp.mid")});
    player.start(preview_);
    player.loadSoundFontInBackground();
    player.waitForSoundFont();
    EXPECT_EQ(player.soundFontState(), State::Missing);
    EXPECT_FALSE(player.startPending());
    player.start(preview_);
    EXPECT_FALSE(player.startPending());
    EXPECT_FALSE(player.previewOpen());
    player.stop();
  }
  EXPECT_EQ(stderrText.finish(), "");
}

// FluidSynth's messages (about the presets it selects, the sound card that is
// not there) reach the log sink that is set, and nothing once it is taken away.
TEST_F(FluidPlayer, MessagesToSink) {
  std::mutex mutex;
  std::vector<std::string> messages;
  setPlaybackLogSink([&](PlaybackLogLevel, std::string_view message) {
    const std::lock_guard lock(mutex);
    messages.emplace_back(message);
  });
  {
    FluidSynthPlayer player({kTestSoundFont});
    player.loadSoundFontInBackground();
    player.waitForSoundFont();
    player.start(preview_);
    player.stop();
  }
  setPlaybackLogSink(nullptr);
  const std::lock_guard lock(mutex);
  EXPECT_FALSE(messages.empty());
}

}  // namespace
}  // namespace korvalin
