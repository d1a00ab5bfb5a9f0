#pragma once

#include <fluidsynth.h>

#include <memory>

namespace korvalin::fluid {

// Owners of FluidSynth objects. FluidSynth wants them deleted in the reverse
// order of their making: audio driver, then player, then synthesizer, then
// settings; whoever holds several declares them in the making order.
struct SettingsDeleter {
  void operator()(fluid_settings_t* p) const { delete_fluid_settings(p); }
};
struct SynthDeleter {
  void operator()(fluid_synth_t* p) const { delete_fluid_synth(p); }
};
struct PlayerDeleter {
  void operator()(fluid_player_t* p) const { delete_fluid_player(p); }
};
struct AudioDriverDeleter {
  void operator()(fluid_audio_driver_t* p) const { delete_fluid_audio_driver(p); }
};

using SettingsPtr = std::unique_ptr<fluid_settings_t, SettingsDeleter>;
using SynthPtr = std::unique_ptr<fluid_synth_t, SynthDeleter>;
using PlayerPtr = std::unique_ptr<fluid_player_t, PlayerDeleter>;
using AudioDriverPtr = std::unique_ptr<fluid_audio_driver_t, AudioDriverDeleter>;

}  // namespace korvalin::fluid
