#pragma once

#include <functional>
#include <string_view>

namespace korvalin {

enum class PlaybackLogLevel { debug, info, warning };

// Receives FluidSynth's messages and ALSA's error reports. A missing sound card
// is normal for this program and FluidSynth reports it as an error, so errors
// arrive as `info`; only a panic (the synthesizer is broken) is a `warning`.
using PlaybackLogSink = std::function<void(PlaybackLogLevel, std::string_view)>;

// Without a sink the messages are dropped, so that nothing of the sound
// libraries reaches the terminal. The window hands its logging in; the sink may
// be called from FluidSynth's audio thread and the SoundFont loader.
void setPlaybackLogSink(PlaybackLogSink sink);

// Hands a message to the sink, if one is set; cheap without one.
void logPlayback(PlaybackLogLevel level, std::string_view message);
bool playbackLogSinkSet();

}  // namespace korvalin
