#pragma once

#include <optional>

#include "audio/pcm_audio.h"

namespace korvalin {

// A ring tone must be heard over the room like a phone's own ring (those are
// at -7 to -9 LUFS), a whole song is listened to: -10 and -14 LUFS integrated
// (EBU R 128, measured on both channels as a phone's stereo playback and every
// meter do). No peak between the samples rises above -1 dBTP.
inline constexpr double kRingToneLoudness = -10.0;   // LUFS
inline constexpr double kWholeSongLoudness = -14.0;  // LUFS
inline constexpr double kTruePeakLimit = -1.0;       // dBTP
// The limiter takes away at most this much at any moment; a sound whose peaks
// stand out further stays a little below its loudness instead.
inline constexpr double kMaxGainReduction = 6.0;  // dB

struct LoudnessMeasure {
  double integrated = 0;  // LUFS; -inf for silence
  double truePeak = 0;    // dBTP, the louder channel
};

// Measures integrated loudness and true peak. Nothing for an empty or
// unusable sound.
std::optional<LoudnessMeasure> measureLoudness(const PcmAudio& audio);

// What the limiter did to a sound, measured in blocks of 10 ms.
struct LimiterReport {
  double worstDb = 0;   // the largest gain reduction
  double medianDb = 0;  // the median over the blocks it acted on
  double share = 0;     // the part of the sounding blocks it acted on, 0 to 1
};

// Brings the sound to `target` LUFS. Where its peaks would then rise above
// the limit (less a margin for lossy encoders), FFmpeg's look-ahead limiter
// holds them down, by at most kMaxGainReduction. Silence stays as it is.
// Nothing when the sound cannot be measured or limited.
// `integrated`: the sound's integrated loudness when it has been measured
// already (see BackgroundLoudnessMeter).
std::optional<LimiterReport> normaliseLoudness(PcmAudio& audio, double target,
                                               std::optional<double> integrated = std::nullopt);

}  // namespace korvalin
