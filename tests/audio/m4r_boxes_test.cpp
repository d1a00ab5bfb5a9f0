#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "audio/audio_encoder.h"
#include "audio_test_support.h"
#include "temp_dir.h"

namespace korvalin::test {
namespace {

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

std::string mediainfo(const std::filesystem::path& file, const std::string& inform) {
  return trimmed(runProgram({"mediainfo", "--Inform=" + inform, file.string()}));
}

// The highest bit rate of any second, from the packets as ffprobe lists them.
double highestBitRate(const std::filesystem::path& file) {
  std::istringstream lines(runProgram({"ffprobe", "-v", "error", "-select_streams", "a", "-show_entries",
                                       "packet=pts_time,size", "-of", "csv=p=0", file.string()}));
  std::vector<std::pair<double, double>> packets;
  for (std::string line; std::getline(lines, line);) {
    const auto comma = line.find(',');
    if (comma != std::string::npos) packets.emplace_back(std::stod(line.substr(0, comma)), std::stod(line.substr(comma + 1)));
  }
  double highest = 0, inWindow = 0;
  std::size_t first = 0;
  for (std::size_t last = 0; last < packets.size(); ++last) {
    inWindow += packets[last].second;
    while (packets[last].first - packets[first].first >= 1.0 - 1e-9) inWindow -= packets[first++].second;
    highest = std::max(highest, 8 * inWindow);
  }
  return highest;
}

// An M4R as the iPhone and iTunes want it, read by mediainfo and ffprobe:
// moov before mdat, the creation time, a max bit rate no player's buffer runs
// short of, and iTunSMPB with the encoder's delay and the sound's length.
TEST(M4r, BoxesForThePhone) {
  PcmAudio audio;
  audio.sampleRate = 44100;
  const std::size_t frames = 7 * 44100 + 123;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / audio.sampleRate;
    // A rising sweep with noise bursts: the bit rate varies from second to second.
    const double burst = (i / 22050) % 3 == 0 ? 0.2 * std::sin(7919.0 * t * t * 1000.0) : 0.0;
    const auto s = static_cast<float>(0.3 * std::sin(2 * M_PI * (200 + 300 * t) * t) + burst);
    audio.samples.push_back(s);
    audio.samples.push_back(-s);
  }
  TempDir dir;
  const auto file = dir.file("ton.m4r");
  const auto bytes = encodeAudio(audio, AudioFormat::M4r, {.title = "Ton", .creationTime = 1767225600});
  ASSERT_TRUE(bytes);
  writeBytes(file, *bytes);

  EXPECT_EQ(mediainfo(file, "General;%IsStreamable%"), "Yes");
  EXPECT_EQ(mediainfo(file, "General;%Encoded_Date%"), "2026-01-01 00:00:00 UTC");
  const double declared = std::stod(mediainfo(file, "Audio;%BitRate_Maximum%"));
  EXPECT_GE(declared, highestBitRate(file));

  auto fields = probe(file);
  std::istringstream smpb(fields["TAG:iTunSMPB"]);
  std::vector<std::string> parts;
  for (std::string part; smpb >> part;) parts.push_back(part);
  ASSERT_EQ(parts.size(), 12u) << fields["TAG:iTunSMPB"];
  const auto hex = [](const std::string& text) { return std::strtoll(text.c_str(), nullptr, 16); };
  EXPECT_EQ(hex(parts[1]), 1024);  // the AAC encoder's delay
  EXPECT_EQ(hex(parts[3]), static_cast<long long>(frames));
  EXPECT_EQ((hex(parts[1]) + hex(parts[2]) + hex(parts[3])) % 1024, 0) << "whole frames";
  EXPECT_EQ(fields["TAG:title"], "Ton");
  // The edit list still cuts the stream to the sound.
  EXPECT_NEAR(std::stod(fields["duration"]), static_cast<double>(frames) / 44100, 0.001);
}

}  // namespace
}  // namespace korvalin::test
