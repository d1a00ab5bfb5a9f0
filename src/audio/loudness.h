#pragma once

#include <optional>

#include "audio/pcm_audio.h"

namespace korvalin {

// Every audio file rings equally loud: -16 LUFS integrated (EBU R 128),
// and no peak between the samples above -1 dBTP.
inline constexpr double kTargetLoudness = -16.0;  // LUFS
inline constexpr double kTruePeakLimit = -1.0;    // dBTP

struct LoudnessMeasure {
  double integrated = 0;  // LUFS; -inf for silence
  double truePeak = 0;    // dBTP, the louder channel
};

// Measures integrated loudness and true peak. Nothing for an empty or
// unusable sound.
std::optional<LoudnessMeasure> measureLoudness(const PcmAudio& audio);

// Brings the sound to kTargetLoudness. Where its peaks would then rise above
// the limit (less a margin for lossy encoders), they are held down by a
// limiter. Silence stays as it is. False when the sound cannot be measured.
// `integrated`: the sound's integrated loudness when it has been measured
// already (see BackgroundLoudnessMeter).
bool normaliseLoudness(PcmAudio& audio, std::optional<double> integrated = std::nullopt);

}  // namespace korvalin
