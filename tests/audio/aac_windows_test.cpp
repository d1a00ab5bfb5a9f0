#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "audio/aac_windows.h"

namespace korvalin::test {
namespace {

using Seq = WindowSequence;
using Shape = WindowShape;

// Writes the first bits of a raw_data_block.
class Bits {
 public:
  Bits& put(unsigned value, int count) {
    for (int i = count - 1; i >= 0; --i) {
      if (used_ % 8 == 0) bytes_.push_back(0);
      if ((value >> i) & 1u) bytes_.back() |= static_cast<std::uint8_t>(0x80u >> (used_ % 8));
      ++used_;
    }
    return *this;
  }
  Bits& icsInfo(Seq sequence, Shape shape) {
    return put(0, 1).put(static_cast<unsigned>(sequence), 2).put(static_cast<unsigned>(shape), 1).put(0, 6);
  }
  Bits& align() {
    used_ = (used_ + 7) / 8 * 8;
    return *this;
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  int used_ = 0;
};

std::optional<std::vector<ChannelWindow>> read(const Bits& bits) {
  return readBlockWindows(bits.bytes().data(), bits.bytes().size());
}

TEST(AacWindows, ReadsFirstChannelElement) {
  const ChannelWindow shortSine{Seq::EightShort, Shape::Sine};
  const ChannelWindow stopKbd{Seq::LongStop, Shape::KaiserBessel};
  // A channel pair with a common window: one ics_info for both channels.
  EXPECT_EQ(read(Bits().put(1, 3).put(0, 4).put(1, 1).icsInfo(Seq::EightShort, Shape::Sine)),
            (std::vector{shortSine, shortSine}));
  // Fill (15 + 20 - 1 bytes) and data elements before the pair are skipped.
  Bits filled;
  filled.put(6, 3).put(15, 4).put(20, 8);
  for (int i = 0; i < 34; ++i) filled.put(0xA5, 8);
  filled.put(4, 3).put(0, 4).put(1, 1).put(2, 8).align().put(0xFF, 8).put(0xFF, 8);  // byte-aligned data
  filled.put(1, 3).put(0, 4).put(1, 1).icsInfo(Seq::LongStop, Shape::KaiserBessel);
  EXPECT_EQ(read(filled), (std::vector{stopKbd, stopKbd}));
  // A single channel: tag, global gain, then its ics_info.
  EXPECT_EQ(read(Bits().put(0, 3).put(0, 4).put(100, 8).icsInfo(Seq::LongStop, Shape::KaiserBessel)),
            (std::vector{stopKbd}));
}

TEST(AacWindows, UnknownWithoutCommon) {
  // Without a common window the second channel's ics_info follows the first's spectral data.
  EXPECT_FALSE(read(Bits().put(1, 3).put(0, 4).put(0, 1).put(100, 8).icsInfo(Seq::OnlyLong, Shape::Sine)));
  EXPECT_FALSE(read(Bits().put(7, 3)));                              // the end before any channel
  EXPECT_FALSE(read(Bits().put(1, 3).put(0, 4).put(1, 1).put(1, 1)));  // cut off in the ics_info
  EXPECT_FALSE(read(Bits().put(6, 3).put(15, 4).put(200, 8)));        // fill longer than the block
  EXPECT_FALSE(read(Bits()));
}

TEST(AacWindows, JoinNeedsFittingHalves) {
  struct Case {
    ChannelWindow lastOfFirst, secondBefore, firstOfSecond;
    bool joins;
  };
  const ChannelWindow longKbd{Seq::OnlyLong, Shape::KaiserBessel}, longSine{Seq::OnlyLong, Shape::Sine};
  const ChannelWindow startSine{Seq::LongStart, Shape::Sine}, shortSine{Seq::EightShort, Shape::Sine};
  const ChannelWindow stopKbd{Seq::LongStop, Shape::KaiserBessel};
  const Case cases[] = {
      {longKbd, longKbd, longKbd, true},
      {longKbd, longKbd, startSine, true},    // a start window's left half is long
      {longKbd, stopKbd, longKbd, true},      // the second's frame before differs but ends alike
      {startSine, startSine, shortSine, true},
      {shortSine, shortSine, stopKbd, true},
      {stopKbd, stopKbd, longKbd, true},
      {longKbd, longKbd, shortSine, false},   // short windows after a long right half
      {longKbd, longKbd, stopKbd, false},
      {startSine, startSine, longKbd, false},  // long left half after a short slope
      {shortSine, shortSine, longSine, false},
      {longKbd, longSine, longKbd, false},    // the second shaped its left half as sine
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.lastOfFirst.sequence) << int(c.secondBefore.sequence)
                                    << int(c.firstOfSecond.sequence) << int(c.secondBefore.shape));
    EXPECT_EQ(framesJoin({c.lastOfFirst}, {c.secondBefore}, {c.firstOfSecond}), c.joins);
    // Both channels of a pair must join.
    EXPECT_EQ(framesJoin({longKbd, c.lastOfFirst}, {longKbd, c.secondBefore}, {longKbd, c.firstOfSecond}), c.joins);
  }
  EXPECT_FALSE(framesJoin({longKbd, longKbd}, {longKbd}, {longKbd, longKbd}));
  EXPECT_FALSE(framesJoin({}, {}, {}));
}

}  // namespace
}  // namespace korvalin::test
