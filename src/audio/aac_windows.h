#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace korvalin {

// An AAC frame's transform window for one channel, as its ics_info says.
enum class WindowSequence : std::uint8_t { OnlyLong = 0, LongStart = 1, EightShort = 2, LongStop = 3 };
enum class WindowShape : std::uint8_t { Sine = 0, KaiserBessel = 1 };

struct ChannelWindow {
  WindowSequence sequence = WindowSequence::OnlyLong;
  WindowShape shape = WindowShape::Sine;
  bool operator==(const ChannelWindow&) const = default;
};

// The windows of the channels of the first channel element (SCE or CPE) of an
// AAC-LC raw_data_block, fill and data elements before it skipped. Nothing when
// the block does not show them in its first bits: a channel pair without a
// common window keeps the second channel's window behind the first channel's
// spectral data.
std::optional<std::vector<ChannelWindow>> readBlockWindows(const std::uint8_t* data, std::size_t size);

// Whether a frame of one encoder can follow the last kept frame of another so
// that the decoder's overlap-add cancels the aliasing: `lastOfFirst` is the
// first encoder's frame before the junction, `secondBefore` the second
// encoder's frame at the same time, `firstOfSecond` the second encoder's frame
// at the junction. The halves of the windows that overlap must be alike (long
// or short), and the second encoder must have shaped its frame's left half
// with the shape the decoder takes from the frame before, that of `lastOfFirst`.
bool framesJoin(const std::vector<ChannelWindow>& lastOfFirst, const std::vector<ChannelWindow>& secondBefore,
                const std::vector<ChannelWindow>& firstOfSecond);

}  // namespace korvalin
