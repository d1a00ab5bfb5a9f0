#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "audio/pcm_audio.h"
#include "audio/ring_tone_cut.h"

namespace korvalin {

// Receives a rendering piece by piece, in order, as soon as a piece will not
// change any more: without the leading silence, as render() returns it.
// The pieces together are the sound render() returns. `samples` holds
// `frames` interleaved stereo frames and is valid during the call only.
using RenderedPieceSink = std::function<void(const float* samples, std::size_t frames)>;

// Plays a MIDI file offline on the preview's synthesizer (the same
// SoundFont, reverb and chorus) and records it.
class SongRenderer {
 public:
  // `soundFonts`: the SoundFonts to try, best first; empty = the preview's.
  explicit SongRenderer(std::vector<std::filesystem::path> soundFonts = {});

  // Renders `midiFile` from its first note up to `plan.endSeconds`, then
  // either fades it out or lets the sounding notes ring out (see CutPlan).
  // The offset is taken out (DC blocker) and the first sound fades in over
  // 5 ms, so the file starts without a step. The same file and plan give the
  // same samples.
  // `sink`, when given, sees them while the rendering goes on.
  // Nothing when no SoundFont loads or the synthesizer refuses the file.
  std::optional<PcmAudio> render(std::string_view midiFile, const CutPlan& plan,
                                 const RenderedPieceSink& sink = {}) const;
  // Whether one of its SoundFonts is there (a quick look, not a load).
  bool hasSoundFont() const;

 private:
  std::vector<std::filesystem::path> soundFonts_;
};

}  // namespace korvalin
