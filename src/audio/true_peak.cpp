#include "audio/true_peak.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace korvalin {
namespace {

// The points between the samples are interpolated by a Hann-windowed sinc of
// this many taps on each side.
constexpr int kOversampling = 4;
constexpr int kHalfTaps = 12;
constexpr int kTaps = 2 * kHalfTaps;

// For phase p (1 to kOversampling - 1): the weights of the samples at offsets -kHalfTaps + 1 .. kHalfTaps.
using PhaseFilter = std::array<float, kTaps>;

std::array<PhaseFilter, kOversampling - 1> makePhaseFilters() {
  std::array<PhaseFilter, kOversampling - 1> filters{};
  for (int phase = 1; phase < kOversampling; ++phase) {
    const double fraction = static_cast<double>(phase) / kOversampling;
    for (int tap = 0; tap < kTaps; ++tap) {
      const double x = (tap - kHalfTaps + 1) - fraction;  // distance of the sample from the point
      const double sinc = std::sin(M_PI * x) / (M_PI * x);
      const double window = 0.5 + 0.5 * std::cos(M_PI * x / kHalfTaps);
      filters[static_cast<std::size_t>(phase - 1)][static_cast<std::size_t>(tap)] = static_cast<float>(sinc * window);
    }
  }
  return filters;
}

}  // namespace

double samplePeak(const PcmAudio& audio) {
  float peak = 0;
  for (float v : audio.samples) peak = std::max(peak, std::fabs(v));
  return peak;
}

double truePeak(const PcmAudio& audio, double searchFloor) {
  static const auto filters = makePhaseFilters();
  const auto frames = static_cast<std::ptrdiff_t>(audio.frames());
  const auto floor = static_cast<float>(searchFloor);
  double peak = samplePeak(audio);
  // One channel at a time, with silence of the filter's length on both sides,
  // so that the filter reads straight through.
  std::vector<float> channel(static_cast<std::size_t>(frames + 2 * kHalfTaps), 0.0f);
  for (std::size_t c = 0; c < 2; ++c) {
    for (std::ptrdiff_t i = 0; i < frames; ++i)
      channel[static_cast<std::size_t>(i + kHalfTaps)] = audio.samples[static_cast<std::size_t>(2 * i) + c];
    const float* s = channel.data() + kHalfTaps;  // s[i] is frame i
    for (std::ptrdiff_t i = 0; i + 1 < frames; ++i) {
      if (std::max(std::fabs(s[i]), std::fabs(s[i + 1])) < floor) continue;
      const float* window = s + i - kHalfTaps + 1;
      for (const PhaseFilter& filter : filters) {
        float value = 0;
        for (int tap = 0; tap < kTaps; ++tap) value += filter[static_cast<std::size_t>(tap)] * window[tap];
        peak = std::max(peak, static_cast<double>(std::fabs(value)));
      }
    }
  }
  return peak;
}

}  // namespace korvalin
