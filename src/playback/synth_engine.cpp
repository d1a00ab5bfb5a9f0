#include "playback/synth_engine.h"

#include <fluidsynth.h>

#include <mutex>

#include "playback/fluidsynth_log.h"

namespace korvalin {
namespace {

fluid::SettingsPtr makeSettings() {
  fluid::SettingsPtr settings(new_fluid_settings());
  if (!settings) return settings;
  fluid_settings_t* s = settings.get();
  fluid_settings_setnum(s, "synth.sample-rate", kSynthSampleRate);
  // FluidR3 is 140 MB; only the samples of the programs in use are read.
  fluid_settings_setint(s, "synth.dynamic-sample-loading", 1);
  // Locking that much memory would fail for an ordinary user anyway.
  fluid_settings_setint(s, "synth.lock-memory", 0);
  fluid_settings_setint(s, "audio.period-size", kAudioPeriodFrames);
  fluid_settings_setint(s, "audio.periods", kAudioPeriods);
  // The preview sets its programs itself. A reset after a preview has played
  // to its end would deselect them, and their samples would be read again at
  // the next start.
  fluid_settings_setint(s, "player.reset-synth", 0);
  return settings;
}

// FluidSynth sets up its shared tables (default modulators among them) in the
// first new_fluid_synth() of the program, and a second thread creating a
// synthesizer meanwhile does not wait for it: its notes may sound different.
// The first synthesizer is therefore made alone, before any other.
void setUpFluidSynthOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    const fluid::SettingsPtr settings = makeSettings();
    if (settings) fluid::SynthPtr first(new_fluid_synth(settings.get()));
  });
}

}  // namespace

std::unique_ptr<SynthEngine> SynthEngine::create(const std::vector<std::filesystem::path>& soundFonts) {
  routeFluidSynthMessages();
  setUpFluidSynthOnce();
  std::unique_ptr<SynthEngine> engine(new SynthEngine);
  engine->settings_ = makeSettings();
  if (!engine->settings_) return nullptr;
  engine->synth_.reset(new_fluid_synth(engine->settings_.get()));
  if (!engine->synth_) return nullptr;
  for (const auto& font : soundFonts) {
    // Other files would reach the DLS loader, which complains on stderr.
    if (!fluid_is_soundfont(font.c_str())) continue;
    if (fluid_synth_sfload(engine->synth_.get(), font.c_str(), 1) != FLUID_FAILED) {
      engine->soundFont_ = font;
      return engine;
    }
  }
  return nullptr;
}

void SynthEngine::silence() {
  fluid_synth_all_notes_off(synth_.get(), -1);
  fluid_synth_all_sounds_off(synth_.get(), -1);
}

}  // namespace korvalin
