#pragma once

#include <QLoggingCategory>

// FluidSynth's own messages and those of the sound libraries below it. Off by
// default; QT_LOGGING_RULES="korvalin.fluidsynth*=true" shows them all.
Q_DECLARE_LOGGING_CATEGORY(lcFluidSynth)

namespace korvalin {

// Sends FluidSynth's messages (every level) and ALSA's error reports to
// lcFluidSynth instead of the terminal. Idempotent; called before anything
// of FluidSynth is made.
void routeFluidSynthMessages();

}  // namespace korvalin
