#pragma once

#include "playback/fluid_handles.h"

namespace korvalin {

// Connects the synthesizer to the sound card through the sound server
// (PulseAudio, or PipeWire's PulseAudio service), else ALSA directly. Nothing
// when there is no audio device; that is not reported. JACK is not tried: its
// client would start a JACK server of its own.
fluid::AudioDriverPtr openAudioOutput(fluid_settings_t* settings, fluid_synth_t* synth);

}  // namespace korvalin
