#include "audio/aac_windows.h"

namespace korvalin {
namespace {

// Syntactic elements of a raw_data_block.
enum Element : unsigned { kSce = 0, kCpe = 1, kCce = 2, kLfe = 3, kDse = 4, kPce = 5, kFil = 6, kEnd = 7 };

class BitReader {
 public:
  BitReader(const std::uint8_t* data, std::size_t size) : data_(data), bits_(size * 8) {}

  // Nothing once the block is read past its end.
  std::optional<unsigned> read(int count) {
    if (position_ + static_cast<std::size_t>(count) > bits_) return std::nullopt;
    unsigned value = 0;
    for (int i = 0; i < count; ++i, ++position_)
      value = (value << 1) | ((data_[position_ / 8] >> (7 - position_ % 8)) & 1u);
    return value;
  }
  bool skip(std::size_t count) {
    if (position_ + count > bits_) return false;
    position_ += count;
    return true;
  }
  bool alignToByte() { return skip((8 - position_ % 8) % 8); }

 private:
  const std::uint8_t* data_;
  std::size_t bits_;
  std::size_t position_ = 0;
};

// ics_info up to the window shape: reserved bit, window_sequence, window_shape.
std::optional<ChannelWindow> readIcsInfo(BitReader& bits) {
  const auto reserved = bits.read(1);
  const auto sequence = bits.read(2);
  const auto shape = bits.read(1);
  if (!reserved || *reserved != 0 || !sequence || !shape) return std::nullopt;
  return ChannelWindow{static_cast<WindowSequence>(*sequence), static_cast<WindowShape>(*shape)};
}

bool skipFill(BitReader& bits) {
  auto count = bits.read(4);
  if (count && *count == 15) {
    const auto more = bits.read(8);
    if (!more) return false;
    count = *count + *more - 1;
  }
  return count && bits.skip(std::size_t{*count} * 8);
}

bool skipData(BitReader& bits) {
  const auto tag = bits.read(4);
  const auto aligned = bits.read(1);
  auto count = bits.read(8);
  if (count && *count == 255) {
    const auto more = bits.read(8);
    if (!more) return false;
    count = *count + *more;
  }
  if (!tag || !aligned || !count) return false;
  // The block starts on a byte of the packet, so its alignment is the packet's.
  if (*aligned && !bits.alignToByte()) return false;
  return bits.skip(std::size_t{*count} * 8);
}

bool rightHalfLong(WindowSequence sequence) {
  return sequence == WindowSequence::OnlyLong || sequence == WindowSequence::LongStop;
}
bool leftHalfLong(WindowSequence sequence) {
  return sequence == WindowSequence::OnlyLong || sequence == WindowSequence::LongStart;
}

}  // namespace

std::optional<std::vector<ChannelWindow>> readBlockWindows(const std::uint8_t* data, std::size_t size) {
  BitReader bits(data, size);
  for (;;) {
    const auto element = bits.read(3);
    if (!element) return std::nullopt;
    switch (*element) {
      case kFil:
        if (!skipFill(bits)) return std::nullopt;
        break;
      case kDse:
        if (!skipData(bits)) return std::nullopt;
        break;
      case kSce:
      case kLfe: {
        if (!bits.read(4) || !bits.read(8)) return std::nullopt;  // element_instance_tag, global_gain
        const auto window = readIcsInfo(bits);
        if (!window) return std::nullopt;
        return std::vector<ChannelWindow>{*window};
      }
      case kCpe: {
        const auto tag = bits.read(4);
        const auto common = bits.read(1);
        if (!tag || !common || *common == 0) return std::nullopt;
        const auto window = readIcsInfo(bits);
        if (!window) return std::nullopt;
        return std::vector<ChannelWindow>{*window, *window};
      }
      default: return std::nullopt;  // coupling, program config or end before any channel
    }
  }
}

bool framesJoin(const std::vector<ChannelWindow>& lastOfFirst, const std::vector<ChannelWindow>& secondBefore,
                const std::vector<ChannelWindow>& firstOfSecond) {
  if (lastOfFirst.empty() || lastOfFirst.size() != secondBefore.size() || lastOfFirst.size() != firstOfSecond.size())
    return false;
  for (std::size_t ch = 0; ch < lastOfFirst.size(); ++ch) {
    if (lastOfFirst[ch].shape != secondBefore[ch].shape) return false;
    if (rightHalfLong(lastOfFirst[ch].sequence) != leftHalfLong(firstOfSecond[ch].sequence)) return false;
  }
  return true;
}

}  // namespace korvalin
