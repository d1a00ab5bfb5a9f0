#pragma once

#include "audio/pcm_audio.h"

namespace korvalin {

// Holds every sample of the sound at or below `ceiling` (linear) with
// FFmpeg's look-ahead limiter (`alimiter`): the gain falls within the attack
// time before a peak, so nothing overshoots, and rises again smoothly within
// the release time. The sound keeps its length and timing. False when the
// filter cannot run; the sound is then as it was.
bool limitPeaks(PcmAudio& audio, double ceiling);

}  // namespace korvalin
