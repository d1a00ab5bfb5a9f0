#pragma once

#include <cstddef>
#include <vector>

#include "audio/pcm_audio.h"

namespace korvalin {

// Foresees how much loudness the peak limiter (see peak_limiter.h) takes from
// a sound that is amplified into it, from the sound's peak and energy in
// blocks of 10 ms: each block is held down far enough for its peak, the gain
// comes back over the limiter's release. Good to a few tenths of a dB, so that
// one pass of the limiter mostly meets the loudness and a small gain after it
// does the rest.
class LimiterForecast {
 public:
  explicit LimiterForecast(const PcmAudio& audio);

  // The loudness in dB (0 or more) the limiter takes away when the sound is
  // amplified by `gainDb` and its samples are held at `ceiling` (linear).
  double loudnessLossDb(double gainDb, double ceiling) const;

  // The highest sample magnitude of each block (linear), in order.
  const std::vector<float>& blockPeaks() const { return peaks_; }
  std::size_t blockFrames() const { return blockFrames_; }

 private:
  std::size_t blockFrames_;
  std::vector<float> peaks_;
  std::vector<double> energies_;
  double releasePerBlock_;  // how much of the missing gain comes back within one block
};

}  // namespace korvalin
