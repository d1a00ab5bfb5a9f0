#pragma once

#include <optional>

#include "audio/pcm_audio.h"

namespace korvalin {

// 5 ms look-ahead catches the attack of every instrument; the release of
// 150 ms is long enough that a held chord does not pump and short enough that
// the next note is not dimmed by the last peak.
inline constexpr double kLimiterAttackMs = 5.0;
inline constexpr double kLimiterReleaseMs = 150.0;

// The sound amplified by `gain` (linear), every sample held at or below
// `ceiling` (linear) by FFmpeg's look-ahead limiter (`alimiter`): the gain
// falls within the attack time before a peak, so nothing overshoots, and
// rises again smoothly within the release time. The sound keeps its length
// and timing. Nothing when the filter cannot run.
std::optional<PcmAudio> limitPeaks(const PcmAudio& audio, double gain, double ceiling);

}  // namespace korvalin
