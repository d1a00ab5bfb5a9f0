#include "audio/limiter_forecast.h"

#include <algorithm>
#include <cmath>

#include "audio/peak_limiter.h"

namespace korvalin {
namespace {

constexpr double kBlockSeconds = 0.010;

}  // namespace

LimiterForecast::LimiterForecast(const PcmAudio& audio)
    : blockFrames_(std::max<std::size_t>(1, static_cast<std::size_t>(kBlockSeconds * audio.sampleRate))),
      releasePerBlock_(1.0 - std::exp(-kBlockSeconds * 1000.0 / kLimiterReleaseMs)) {
  const std::size_t frames = audio.frames();
  for (std::size_t start = 0; start < frames; start += blockFrames_) {
    const std::size_t end = std::min(frames, start + blockFrames_);
    float peak = 0;
    double energy = 0;
    for (std::size_t i = 2 * start; i < 2 * end; ++i) {
      const float s = audio.samples[i];
      peak = std::max(peak, std::fabs(s));
      energy += static_cast<double>(s) * s;
    }
    peaks_.push_back(peak);
    energies_.push_back(energy);
  }
}

double LimiterForecast::loudnessLossDb(double gainDb, double ceiling) const {
  const double gain = std::pow(10.0, gainDb / 20.0);
  const std::size_t blocks = peaks_.size();
  // Each block is held down as far as its own peak needs; after it the gain comes back over the release.
  double held = 1.0, before = 0, after = 0;
  for (std::size_t b = 0; b < blocks; ++b) {
    const double peak = gain * peaks_[b];
    const double needed = peak > ceiling ? ceiling / peak : 1.0;
    held = std::min(needed, held + (1.0 - held) * releasePerBlock_);
    before += energies_[b];
    after += held * held * energies_[b];
  }
  return after > 0 && before > 0 ? 10.0 * std::log10(before / after) : 0.0;
}

}  // namespace korvalin
