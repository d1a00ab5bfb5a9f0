#pragma once

namespace korvalin {

// Sends FluidSynth's messages (every level) and ALSA's error reports to the
// playback log sink instead of the terminal. Idempotent; called before anything
// of FluidSynth is made.
void routeFluidSynthMessages();

}  // namespace korvalin
