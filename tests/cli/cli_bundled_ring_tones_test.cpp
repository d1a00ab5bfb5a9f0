#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "audio/loudness.h"
#include "audio/ring_tone_cut.h"
#include "audio_test_support.h"
#include "cli.h"
#include "temp_dir.h"

namespace korvalin::test {
namespace {

// Every bundled EG song as a ring tone with the default organ sound, as
// `korvalin-cli export eg --all` writes it, read by ffprobe and measured by
// ffmpeg's ebur128 filter: at most 30 s, -10 LUFS within half a unit (or as
// loud as the peak limit lets it), true peak at most -1 dBTP.
TEST(CliAudio, BundledRingTonesFit) {
  TempDir dir;
  std::ostringstream out, err;
  const cli::CliEnvironment env{KORVALIN_BUNDLED_DATA_FILE, dir.path(), false, {}, false};
  ASSERT_EQ(cli::runCli({"export", "eg", "--all", "--format", "wav", "--out-dir", "."}, out, err, env), 0)
      << err.str();
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    SCOPED_TRACE(entry.path().filename().string());
    ++files;
    EXPECT_LE(std::stod(probe(entry.path())["duration"]), kRingToneSeconds);
    const LoudnessReading reading = measureWithFfmpeg(entry.path());
    EXPECT_LE(reading.truePeak, kTruePeakLimit);
    EXPECT_LE(reading.integrated, kRingToneLoudness + 0.5);
    EXPECT_TRUE(reading.integrated >= kRingToneLoudness - 0.5 || reading.truePeak >= kTruePeakLimit - 1.0)
        << reading.integrated << " LUFS";
  }
  EXPECT_GT(files, 100);
}

}  // namespace
}  // namespace korvalin::test
