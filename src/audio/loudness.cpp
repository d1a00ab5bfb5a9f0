#include "audio/loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/integrated_loudness_meter.h"
#include "audio/limiter_forecast.h"
#include "audio/peak_limiter.h"
#include "audio/side_by_side.h"
#include "audio/true_peak.h"

namespace korvalin {
namespace {

// Lossy encoders let the peaks rise a little; the sound keeps this much room.
constexpr double kEncoderMargin = 0.5;  // dB
// The limiter holds the samples this far below the true-peak ceiling: the
// peaks between the samples of a synthesized sound lie little above them.
constexpr double kInterSampleMargin = 0.3;  // dB
// The limiting pass aims this much above the loudness: a gain after it can
// always take loudness away, but add only as much as the peaks leave room for.
constexpr double kAimAbove = 0.2;  // LU
// A second limiting pass is made when the first one misses by more than the room the peaks leave.
constexpr int kMaxPasses = 2;
// Between two samples that are both more than this much below a level no
// peak rises to that level (the overshoot of a real sound stays far below that).
constexpr double kPeakSearchRange = 6.0;  // dB

double toLinear(double db) { return std::pow(10.0, db / 20.0); }
double toDb(double linear) { return linear > 0 ? 20.0 * std::log10(linear) : -HUGE_VAL; }

void applyGain(PcmAudio& audio, double db) {
  if (db == 0) return;
  const auto gain = static_cast<float>(toLinear(db));
  for (float& s : audio.samples) s *= gain;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

std::optional<double> integratedLoudness(const PcmAudio& audio) {
  IntegratedLoudnessMeter meter(audio.sampleRate);
  meter.add(audio.samples.data(), audio.frames());
  return meter.integrated();
}

// How far the limited sound lies below the sound amplified by `gainDb`, block
// against block, peak against peak (the blocks of `forecast`).
LimiterReport compareBlocks(const LimiterForecast& forecast, double gainDb, const PcmAudio& limited) {
  const std::size_t block = forecast.blockFrames();
  const double gain = toLinear(gainDb);
  std::vector<double> reductions;
  std::size_t sounding = 0;
  LimiterReport report;
  for (std::size_t b = 0; b < forecast.blockPeaks().size(); ++b) {
    const double in = gain * forecast.blockPeaks()[b];
    if (in < 1e-4) continue;
    float out = 0;
    const std::size_t end = std::min(limited.frames(), (b + 1) * block);
    for (std::size_t i = 2 * b * block; i < 2 * end; ++i) out = std::max(out, std::fabs(limited.samples[i]));
    ++sounding;
    const double reduction = out > 0 ? toDb(in / out) : 0;
    report.worstDb = std::max(report.worstDb, reduction);
    if (reduction > 0.05) reductions.push_back(reduction);
  }
  report.medianDb = median(reductions);
  report.share = sounding > 0 ? static_cast<double>(reductions.size()) / static_cast<double>(sounding) : 0;
  return report;
}

// The gain, at most `highestGain`, at which the sound measured at
// `integrated` LUFS comes out of the limiter at `target` LUFS by the
// forecast, corrected by `forecastError` (measured less foreseen, LU).
double gainForTarget(const LimiterForecast& forecast, double integrated, double target, double ceiling,
                     double highestGain, double forecastError) {
  const auto loudnessAt = [&](double gain) {
    return integrated + gain - forecast.loudnessLossDb(gain, ceiling) + forecastError;
  };
  double low = std::min(target - integrated, highestGain), high = highestGain;
  if (loudnessAt(high) <= target) return high;
  if (loudnessAt(low) >= target) return low;
  while (high - low > 0.005) {
    const double middle = 0.5 * (low + high);
    (loudnessAt(middle) < target ? low : high) = middle;
  }
  return high;
}

}  // namespace

std::optional<LoudnessMeasure> measureLoudness(const PcmAudio& audio) {
  if (audio.frames() == 0 || audio.sampleRate <= 0) return std::nullopt;
  // Both measures only read the samples, so the peak is sought on a second core meanwhile.
  double peak = 0;
  std::optional<double> integrated;
  runSideBySide([&] { peak = toDb(truePeak(audio, samplePeak(audio) * toLinear(-kPeakSearchRange))); },
                [&] { integrated = integratedLoudness(audio); });
  if (!integrated) return std::nullopt;
  return LoudnessMeasure{*integrated, peak};
}

std::optional<LimiterReport> normaliseLoudness(PcmAudio& audio, double target, std::optional<double> integrated) {
  if (audio.frames() == 0 || audio.sampleRate <= 0) return std::nullopt;
  if (!integrated) integrated = integratedLoudness(audio);
  if (!integrated) return std::nullopt;
  if (!std::isfinite(*integrated)) return LimiterReport{};  // silence
  const double peakLimit = kTruePeakLimit - kEncoderMargin;
  const double gain = target - *integrated;
  const double highestSample = toDb(samplePeak(audio));
  // Without the limiter when no peak, between the samples neither, would pass the limit.
  if (highestSample + gain <= peakLimit &&
      toDb(truePeak(audio, toLinear(peakLimit - gain - kPeakSearchRange))) + gain <= peakLimit) {
    applyGain(audio, gain);
    return LimiterReport{};
  }
  double ceiling = peakLimit - kInterSampleMargin;
  const LimiterForecast forecast(audio);
  const auto foreseen = [&](double gainDb) {
    return *integrated + gainDb - forecast.loudnessLossDb(gainDb, toLinear(ceiling));
  };
  double forecastError = 0;
  for (int pass = 1;; ++pass) {
    // Louder than this, the limiter would take more than it may from the highest sample.
    const double highestGain = ceiling + kMaxGainReduction - highestSample;
    const double passGain =
        gainForTarget(forecast, *integrated, target + kAimAbove, toLinear(ceiling), highestGain, forecastError);
    auto limited = limitPeaks(audio, toLinear(passGain), toLinear(ceiling));
    if (!limited) return std::nullopt;
    const auto measure = measureLoudness(*limited);
    if (!measure) return std::nullopt;
    const double missing = target - measure->integrated;
    const double room = peakLimit - measure->truePeak;
    const bool peaksOver = room < 0;
    if (missing > room && pass < kMaxPasses && (passGain < highestGain || peaksOver)) {
      forecastError = measure->integrated - foreseen(passGain);
      // Peaks between the samples rose over the limit: the samples are held lower.
      if (peaksOver) ceiling += room - 0.05;
      continue;
    }
    const LimiterReport report = compareBlocks(forecast, passGain, *limited);
    // The last step to the loudness, or down below the peak limit.
    applyGain(*limited, std::min(missing, room));
    audio = std::move(*limited);
    return report;
  }
}

}  // namespace korvalin
