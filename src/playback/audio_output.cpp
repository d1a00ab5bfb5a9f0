#include "playback/audio_output.h"

namespace korvalin {

fluid::AudioDriverPtr openAudioOutput(fluid_settings_t* settings, fluid_synth_t* synth) {
  for (const char* driver : {"pulseaudio", "alsa"}) {
    if (fluid_settings_setstr(settings, "audio.driver", driver) != FLUID_OK) continue;  // not built in
    fluid::AudioDriverPtr output(new_fluid_audio_driver(settings, synth));
    if (output) return output;
  }
  return nullptr;
}

}  // namespace korvalin
