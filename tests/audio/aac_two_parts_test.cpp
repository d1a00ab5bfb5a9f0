#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "audio/audio_encoder.h"
#include "audio/audio_export.h"
#include "audio_test_support.h"
#include "temp_dir.h"

// An M4R of some seconds is encoded by two AAC encoders at once and joined.
// The reference is one encoder over the whole sound: the same FFmpeg encoder
// with the same settings, run by the ffmpeg program.
namespace korvalin::test {
namespace {

constexpr int kRate = 44100;
constexpr int kFrame = 1024;

// A sine sweep from 60 Hz to 12 kHz at -12 dBFS, the right channel a quarter turn behind.
PcmAudio sweep(double seconds) {
  PcmAudio audio;
  audio.sampleRate = kRate;
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  const double low = 60, high = 12000, rate = std::log(high / low) / seconds;
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double phase = 2 * std::numbers::pi * low * (std::exp(rate * t) - 1) / rate;
    audio.samples.push_back(static_cast<float>(0.25 * std::sin(phase)));
    audio.samples.push_back(static_cast<float>(0.25 * std::sin(phase - std::numbers::pi / 2)));
  }
  return audio;
}

PcmAudio songRender() {
  static const SongRenderer renderer({kSmallSoundFont});
  const auto audio = renderSongAudio(phraseSong(4, 8, PhraseEnding::Rest), testSettings(100), MidiArt::Polyphon,
                                     ExportLength::WholeSong, renderer);
  return audio ? *audio : PcmAudio{};
}

// The sound encoded by one encoder, as the ffmpeg program does it.
void encodeWithOneEncoder(const PcmAudio& audio, const std::filesystem::path& file, const TempDir& dir) {
  const auto raw = dir.file("input.f32");
  writeBytes(raw, std::string_view(reinterpret_cast<const char*>(audio.samples.data()),
                                   audio.samples.size() * sizeof(float)));
  int status = -1;
  runProgram({"ffmpeg", "-v", "error", "-y", "-f", "f32le", "-ar", std::to_string(audio.sampleRate), "-ac", "2", "-i",
              raw.string(), "-c:a", "aac", "-aac_coder", "fast", "-b:a", "192k", "-flags", "+bitexact", "-fflags",
              "+bitexact", "-f", "ipod", file.string()},
             &status);
  ASSERT_EQ(status, 0);
}

struct PacketLine {
  long long pts = 0, duration = 0;
  std::string hash;
};

// The AAC packets of a file as read by the ffmpeg program: time, length and checksum.
std::vector<PacketLine> packetsOf(const std::filesystem::path& file) {
  std::istringstream lines(runProgram({"ffmpeg", "-v", "error", "-i", file.string(), "-c", "copy", "-f", "framemd5", "-"}));
  std::vector<PacketLine> packets;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    long long stream = 0, dts = 0, size = 0;
    PacketLine packet;
    fields >> stream >> dts >> packet.pts >> packet.duration >> size >> packet.hash;
    packets.push_back(packet);
  }
  return packets;
}

// Error energy of `decoded` against `input` over the samples [from, to).
double errorEnergy(const PcmAudio& decoded, const PcmAudio& input, std::int64_t from, std::int64_t to) {
  double sum = 0;
  for (auto i = static_cast<std::size_t>(2 * from); i < static_cast<std::size_t>(2 * to); ++i) {
    const double difference = static_cast<double>(decoded.samples.at(i)) - input.samples.at(i);
    sum += difference * difference;
  }
  return sum;
}

EncodedAudio encodeInParts(const PcmAudio& audio, const std::filesystem::path& file) {
  auto encoded = encodeAudioDetailed(audio, AudioFormat::M4r, {"Teile"});
  if (!encoded) return {};
  writeBytes(file, encoded->bytes);
  return *encoded;
}

// The first encoder's packets before the junction are byte for byte those of
// one encoder, the container's times and lengths all the same.
TEST(AacTwoParts, FirstPartIsOneEncoder) {
  TempDir dir;
  const PcmAudio audio = sweep(10);
  const auto parts = encodeInParts(audio, dir.file("parts.m4r"));
  ASSERT_TRUE(parts.junction);
  EXPECT_NEAR(static_cast<double>(*parts.junction), static_cast<double>(audio.frames()) / 2, 0.5 * kRate);
  encodeWithOneEncoder(audio, dir.file("one.m4r"), dir);

  const auto ours = packetsOf(dir.file("parts.m4r"));
  const auto reference = packetsOf(dir.file("one.m4r"));
  ASSERT_EQ(ours.size(), reference.size());
  std::size_t same = 0;
  for (std::size_t i = 0; i < ours.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ours[i].pts, reference[i].pts);
    EXPECT_EQ(ours[i].duration, reference[i].duration);
    if (ours[i].pts < *parts.junction) {
      EXPECT_EQ(ours[i].hash, reference[i].hash);
      ++same;
    }
  }
  EXPECT_EQ(same, static_cast<std::size_t>(*parts.junction / kFrame) + 1);  // from the priming frame on
  auto fields = probe(dir.file("parts.m4r"));
  EXPECT_EQ(fields["profile"], "LC");
  EXPECT_EQ(fields["TAG:major_brand"], "M4A ");
  EXPECT_EQ(fields["duration"], probe(dir.file("one.m4r"))["duration"]);
  EXPECT_NEAR(std::stod(fields["duration"]), audio.seconds(), 1e-6);  // the edit list's, without padding
}

// Decoded, the join is as close to the input as one encoder's file is there
// and no farther from it than the rest of the file.
TEST(AacTwoParts, JunctionAddsNoError) {
  struct Case {
    const char* name;
    PcmAudio audio;
  };
  const Case cases[] = {{"sweep", sweep(10)}, {"song", songRender()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_GT(c.audio.seconds(), 8.0);
    TempDir dir;
    const auto parts = encodeInParts(c.audio, dir.file("parts.m4r"));
    ASSERT_TRUE(parts.junction);
    encodeWithOneEncoder(c.audio, dir.file("one.m4r"), dir);
    const PcmAudio ours = decode(dir.file("parts.m4r"));
    const PcmAudio reference = decode(dir.file("one.m4r"));
    // FFmpeg's decoder drops the priming but keeps the padding of the last frame.
    ASSERT_EQ(ours.frames(), reference.frames());
    ASSERT_GE(ours.frames(), c.audio.frames());

    // The overlapped frame and one on either side.
    const std::int64_t from = *parts.junction - kFrame, to = *parts.junction + 2 * kFrame;
    const double atJunction = errorEnergy(ours, c.audio, from, to);
    const double oneEncoder = errorEnergy(reference, c.audio, from, to);
    std::vector<double> blocks;
    for (std::int64_t at = 0; at + 3 * kFrame <= static_cast<std::int64_t>(c.audio.frames()); at += 3 * kFrame)
      blocks.push_back(errorEnergy(ours, c.audio, at, at + 3 * kFrame));
    std::nth_element(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(blocks.size() * 9 / 10), blocks.end());
    const double typical = blocks[blocks.size() * 9 / 10];
    EXPECT_LE(atJunction, 2 * oneEncoder) << "one encoder: " << oneEncoder;
    EXPECT_LE(atJunction, typical) << "90th percentile elsewhere: " << typical;
  }
}

TEST(AacTwoParts, SameSoundSameBytes) {
  const PcmAudio audio = sweep(6);
  const auto first = encodeAudioDetailed(audio, AudioFormat::M4r, {"Teile"});
  const auto second = encodeAudioDetailed(audio, AudioFormat::M4r, {"Teile"});
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->junction);
  EXPECT_EQ(first->junction, second->junction);
  EXPECT_TRUE(first->bytes == second->bytes);
}

// Short sounds keep one encoder; other types always do.
TEST(AacTwoParts, OnlyLongM4rInTwoParts) {
  struct Case {
    double seconds;
    AudioFormat format;
    bool inParts;
  };
  const Case cases[] = {{3.9, AudioFormat::M4r, false}, {4.1, AudioFormat::M4r, true},
                        {12, AudioFormat::M4r, true},   {12, AudioFormat::Mp3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s " << formatName(c.format));
    const auto encoded = encodeAudioDetailed(sweep(c.seconds), c.format, {"Teile"});
    ASSERT_TRUE(encoded);
    EXPECT_EQ(encoded->junction.has_value(), c.inParts);
  }
}

}  // namespace
}  // namespace korvalin::test
