#pragma once

#include "audio/pcm_audio.h"

namespace korvalin {

// The highest magnitude of the sound on and between its samples (linear),
// found at four times the sample rate. Only where a sample reaches
// `searchFloor` (linear) is the sound looked at between its samples: a peak
// between two samples rises little above them, so below a floor some dB under
// the level that matters no peak can reach it. 0 searches everywhere.
double truePeak(const PcmAudio& audio, double searchFloor);

// The highest sample magnitude of either channel (linear).
double samplePeak(const PcmAudio& audio);

}  // namespace korvalin
