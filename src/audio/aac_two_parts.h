#pragma once

#include <cstdint>
#include <optional>

#include "audio/audio_encoder.h"

namespace korvalin {

// How a sound is cut for two AAC encoders working at once, in frames of the
// encoder (`frameSize` samples). The encoder's output frame p covers the
// input from (p - 1) * frameSize to (p + 1) * frameSize, as it primes the
// stream with one frame of silence. The first encoder reads input frames
// [0, firstEnd) and keeps its output frames before the junction J: just those
// a single encoder writes, as its output frame p needs no input past frame
// p + 1. The second encoder starts at input frame secondStart, some frames
// before the earliest junction so that its analysis, window choice and rate
// control have settled, and keeps its output frames from J on. J is the
// middle, or the nearest junction within `reach` frames where the windows join.
struct AacSplitPlan {
  int middle = 0;
  int reach = 0;
  int firstEnd = 0;
  int secondStart = 0;
};

// Nothing for a sound too short to gain from a second encoder.
std::optional<AacSplitPlan> planAacSplit(std::int64_t samples, int sampleRate, int frameSize);

// The sound as M4R, its AAC stream encoded in two parts at once and joined,
// with the sample where the parts meet. Nothing when the sound is too short,
// no junction joins or FFmpeg fails: then one encoder does it all.
std::optional<EncodedAudio> encodeAacInTwoParts(const PcmAudio& audio, const AudioTags& tags);

}  // namespace korvalin
