#include "audio/ring_tone_cut.h"

#include <algorithm>

namespace korvalin {
namespace {

// A ring tone ends this long before the next note: the synthesizer starts an
// event at the beginning of its block of 64 frames (1.5 ms).
constexpr double kBeforeNextNote = 0.003;

}  // namespace

CutPlan planCut(const SongTimes& times, ExportLength length) {
  if (length == ExportLength::WholeSong)
    return {.endSeconds = times.songEnd, .ringOut = true, .releaseSeconds = kMaxReleaseSeconds};
  if (times.songEnd + kFadeSeconds <= kRingToneSeconds)
    return {.endSeconds = times.songEnd,
            .ringOut = true,
            .releaseSeconds = std::min(kMaxReleaseSeconds, kRingToneSeconds - times.songEnd)};
  double end = kRingToneSeconds;
  for (auto rest = times.rests.rbegin(); rest != times.rests.rend(); ++rest) {
    if (rest->start >= kRingToneSeconds) continue;
    end = std::min({rest->end - kBeforeNextNote, rest->start + kFadeSeconds, kRingToneSeconds});
    break;
  }
  return {.endSeconds = std::max(end, 0.0), .ringOut = false};
}

}  // namespace korvalin
