#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvalin {

// What a player needs to play an AAC stream without gaps: the encoder's
// delay before the first sample, the sound's length and the padding after it,
// in samples. iTunes and the iPhone read it from the `iTunSMPB` tag.
struct GaplessInfo {
  std::int64_t delay = 0;
  std::int64_t samples = 0;
  std::int64_t padding = 0;
};

// The `iTunSMPB` value: twelve hexadecimal fields, as iTunes writes them.
std::string iTunSmpbValue(const GaplessInfo& info);

// Finishes an M4R file as FFmpeg's muxer wrote it (`moov` after `mdat`): adds
// the `iTunSMPB` tag to moov/udta/meta/ilst, sets the creation and
// modification times of the file, its track and media (`unixSeconds`, in
// seconds since 1970) and moves `moov` before `mdat`, so that a player can
// start before it has read the whole file; the chunk offsets follow the move.
// Nothing when the boxes are not as the muxer writes them.
std::optional<std::string> finishRingToneBoxes(const std::string& file, const GaplessInfo& gapless,
                                               std::int64_t unixSeconds);

}  // namespace korvalin
