#include "audio/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "audio/integrated_loudness_meter.h"
#include "audio/peak_limiter.h"
#include "audio/side_by_side.h"

namespace korvalin {
namespace {

// Lossy encoders let the peaks rise a little; the sound keeps this much room.
constexpr double kEncoderMargin = 0.5;  // dB
// The limiter holds sample peaks this far below the true-peak ceiling to begin
// with: the peaks between the samples of a synthesized sound lie little above them.
constexpr double kInterSampleMargin = 0.3;  // dB
// Gain and ceiling are corrected after each limiting pass; the loudness is close after two.
constexpr int kMaxPasses = 4;
constexpr double kLoudnessTolerance = 0.1;  // LU
constexpr double kReportBlockSeconds = 0.010;
// True peaks are looked for between samples at four times the sample rate,
// with a windowed sinc of this many taps on each side.
constexpr int kOversampling = 4;
constexpr int kHalfTaps = 12;
// Between two samples that are both more than this much below the loudest
// sample no peak can rise to the top (the overshoot of a real sound stays far below that).
constexpr double kPeakSearchRange = 6.0;  // dB

double toLinear(double db) { return std::pow(10.0, db / 20.0); }
double toDb(double linear) { return 20.0 * std::log10(linear); }

void applyGain(PcmAudio& audio, double db) {
  const auto gain = static_cast<float>(toLinear(db));
  for (float& s : audio.samples) s *= gain;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// How far `limited` lies below `before` in blocks, peak against peak.
LimiterReport compareBlocks(const PcmAudio& before, const PcmAudio& limited) {
  const auto block = std::max<std::size_t>(1, static_cast<std::size_t>(kReportBlockSeconds * before.sampleRate));
  std::vector<double> reductions;
  std::size_t sounding = 0;
  LimiterReport report;
  for (std::size_t start = 0; start < before.frames(); start += block) {
    const std::size_t end = std::min(before.frames(), start + block);
    float in = 0, out = 0;
    for (std::size_t i = 2 * start; i < 2 * end; ++i) {
      in = std::max(in, std::fabs(before.samples[i]));
      out = std::max(out, std::fabs(limited.samples[i]));
    }
    if (in < 1e-4f) continue;
    ++sounding;
    const double reduction = out > 0 ? toDb(in / out) : 0;
    report.worstDb = std::max(report.worstDb, reduction);
    if (reduction > 0.05) reductions.push_back(reduction);
  }
  report.medianDb = median(reductions);
  report.share = sounding > 0 ? static_cast<double>(reductions.size()) / static_cast<double>(sounding) : 0;
  return report;
}

// Interpolation filters for the points between samples: for phase p (1 to
// kOversampling - 1) the weights of the samples at offsets -kHalfTaps + 1 .. kHalfTaps.
using PhaseFilter = std::array<double, 2 * kHalfTaps>;

std::array<PhaseFilter, kOversampling - 1> makePhaseFilters() {
  std::array<PhaseFilter, kOversampling - 1> filters{};
  for (int phase = 1; phase < kOversampling; ++phase) {
    const double fraction = static_cast<double>(phase) / kOversampling;
    for (int tap = 0; tap < 2 * kHalfTaps; ++tap) {
      const double x = (tap - kHalfTaps + 1) - fraction;  // distance of the sample from the point
      const double sinc = std::sin(M_PI * x) / (M_PI * x);
      const double window = 0.5 + 0.5 * std::cos(M_PI * x / kHalfTaps);  // Hann
      filters[static_cast<std::size_t>(phase - 1)][static_cast<std::size_t>(tap)] = sinc * window;
    }
  }
  return filters;
}

// The highest magnitude of the sound between and on its samples (linear).
double truePeak(const PcmAudio& audio) {
  static const auto filters = makePhaseFilters();
  const std::size_t frames = audio.frames();
  const float* s = audio.samples.data();
  double samplePeak = 0;
  for (float v : audio.samples) samplePeak = std::max(samplePeak, static_cast<double>(std::fabs(v)));
  const double threshold = samplePeak * toLinear(-kPeakSearchRange);
  double peak = samplePeak;
  for (std::size_t channel = 0; channel < 2; ++channel) {
    const auto at = [&](std::ptrdiff_t frame) {
      return frame < 0 || frame >= static_cast<std::ptrdiff_t>(frames) ? 0.0
                                                                        : static_cast<double>(s[2 * frame + channel]);
    };
    for (std::size_t i = 0; i + 1 < frames; ++i) {
      if (std::max(std::fabs(s[2 * i + channel]), std::fabs(s[2 * i + 2 + channel])) < threshold) continue;
      for (const PhaseFilter& filter : filters) {
        double value = 0;
        for (int tap = 0; tap < 2 * kHalfTaps; ++tap)
          value += filter[static_cast<std::size_t>(tap)] * at(static_cast<std::ptrdiff_t>(i) + tap - kHalfTaps + 1);
        peak = std::max(peak, std::fabs(value));
      }
    }
  }
  return peak;
}

double truePeakDb(const PcmAudio& audio) {
  const double highest = truePeak(audio);
  return highest > 0 ? toDb(highest) : -HUGE_VAL;
}

}  // namespace

std::optional<LoudnessMeasure> measureLoudness(const PcmAudio& audio) {
  if (audio.frames() == 0 || audio.sampleRate <= 0) return std::nullopt;
  // libebur128's own true-peak meter oversamples every sample; looking only
  // near the loud ones is many times faster. Both measures only read the
  // samples, so the peak is sought on a second core meanwhile.
  double peak = 0;
  std::optional<double> integrated;
  runSideBySide([&] { peak = truePeakDb(audio); },
                [&] {
                  IntegratedLoudnessMeter meter(audio.sampleRate);
                  meter.add(audio.samples.data(), audio.frames());
                  integrated = meter.integrated();
                });
  if (!integrated) return std::nullopt;
  return LoudnessMeasure{*integrated, peak};
}

std::optional<LimiterReport> normaliseLoudness(PcmAudio& audio, double target, std::optional<double> integrated) {
  const double peakLimit = kTruePeakLimit - kEncoderMargin;
  std::optional<LoudnessMeasure> measure;
  if (integrated && audio.frames() > 0) {
    measure = LoudnessMeasure{*integrated, truePeakDb(audio)};
  } else {
    measure = measureLoudness(audio);
  }
  if (!measure) return std::nullopt;
  if (!std::isfinite(measure->integrated)) return LimiterReport{};  // silence
  double gain = target - measure->integrated;
  if (measure->truePeak + gain <= peakLimit) {
    applyGain(audio, gain);
    return LimiterReport{};
  }
  // Louder than this, the limiter would take away more than it may.
  const double highestGain = peakLimit + kMaxGainReduction - measure->truePeak;
  gain = std::min(gain, highestGain);
  double ceiling = peakLimit - kInterSampleMargin;
  const PcmAudio original = audio;
  PcmAudio amplified;
  for (int pass = 0; pass < kMaxPasses; ++pass) {
    amplified = original;
    applyGain(amplified, gain);
    audio = amplified;
    if (!limitPeaks(audio, toLinear(ceiling))) return std::nullopt;
    measure = measureLoudness(audio);
    if (!measure) return std::nullopt;
    const bool peaksHeld = measure->truePeak <= peakLimit;
    if (!peaksHeld) ceiling -= measure->truePeak - peakLimit + 0.05;
    const double missing = target - measure->integrated;
    if (peaksHeld && (std::fabs(missing) < kLoudnessTolerance || (missing > 0 && gain >= highestGain))) break;
    gain = std::min(gain + missing, highestGain);
  }
  // Peaks that still stand out make the whole sound a little quieter.
  if (measure->truePeak > peakLimit) applyGain(audio, peakLimit - measure->truePeak);
  return compareBlocks(amplified, audio);
}

}  // namespace korvalin
