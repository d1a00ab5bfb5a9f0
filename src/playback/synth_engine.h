#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "playback/fluid_handles.h"

namespace korvalin {

// Sample rate of the synthesizer and of every rendering.
inline constexpr int kSynthSampleRate = 44100;
// The sound card's buffer: two periods of 512 frames, about 23 ms.
inline constexpr int kAudioPeriodFrames = 512;
inline constexpr int kAudioPeriods = 2;

// The one synthesizer with its settings and a loaded SoundFont.
class SynthEngine {
 public:
  // Makes the synthesizer and loads the first of `soundFonts` that loads
  // (samples are read when a program first needs them). Nothing when no
  // SoundFont loads. Takes as long as the loading: call it off the window's thread.
  static std::unique_ptr<SynthEngine> create(const std::vector<std::filesystem::path>& soundFonts);

  SynthEngine(const SynthEngine&) = delete;
  SynthEngine& operator=(const SynthEngine&) = delete;

  fluid_settings_t* settings() const { return settings_.get(); }
  fluid_synth_t* synth() const { return synth_.get(); }
  const std::filesystem::path& soundFont() const { return soundFont_; }

  // Ends every note and cuts every sound at once, release and all.
  void silence();

 private:
  SynthEngine() = default;

  fluid::SettingsPtr settings_;  // made first, deleted last
  fluid::SynthPtr synth_;
  std::filesystem::path soundFont_;
};

}  // namespace korvalin
