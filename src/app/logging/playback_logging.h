#pragma once

#include <QLoggingCategory>

// FluidSynth's own messages and those of the sound libraries below it. Off by
// default; QT_LOGGING_RULES="korvalin.fluidsynth*=true" shows them all.
Q_DECLARE_LOGGING_CATEGORY(lcFluidSynth)

namespace korvalin {

// Hands the playback's messages to lcFluidSynth.
void logPlaybackToQt();

}  // namespace korvalin
