#pragma once

#include "audio/phrase_ends.h"

namespace korvalin {

// How much of the song an audio file holds.
enum class ExportLength {
  RingTone,   // at most kRingToneSeconds, ending where every voice rests
  WholeSong,  // "Ganzes Lied"
};

// Phones take ring tones of at most 30 s; release and fade are within.
inline constexpr double kRingToneSeconds = 30.0;
// The raised-cosine fade that ends a ring tone, and a release cut at its limit.
inline constexpr double kFadeSeconds = 1.5;
// Longest ring-out of the last notes of a whole song.
inline constexpr double kMaxReleaseSeconds = 3.0;

// Where the rendering of the song stops.
struct CutPlan {
  // The song's events are played up to here.
  double endSeconds = 0;
  // True: the notes sounding at endSeconds are released and ring out until
  // silent, at most releaseSeconds; a release cut at that limit fades over
  // its last fadeSeconds. False: the file ends at endSeconds, where no new
  // note has started, faded out over its last fadeSeconds.
  bool ringOut = false;
  double releaseSeconds = 0;
  double fadeSeconds = kFadeSeconds;

  friend bool operator==(const CutPlan&, const CutPlan&) = default;
};

// The whole song, ringing out. A ring tone is the whole song too when it
// ends early enough to ring out and fade within kRingToneSeconds; else it
// ends in the last rest of every voice that begins within kRingToneSeconds:
// the release is faded out until the next note or kFadeSeconds, whichever
// comes first. Without such a rest it fades out to end at kRingToneSeconds.
CutPlan planCut(const SongTimes& times, ExportLength length);

}  // namespace korvalin
