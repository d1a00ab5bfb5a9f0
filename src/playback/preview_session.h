#pragma once

#include <memory>
#include <string_view>

#include "playback/fluid_handles.h"

namespace korvalin {

class SynthEngine;

// One open preview: a MIDI file player on the synthesizer and, when the sound
// goes to the sound card, the audio driver that runs it. Closing (the
// destructor) stops the player, deletes the audio driver, then the player,
// and silences every note.
class PreviewSession {
 public:
  // A player holding a copy of `midiFile` (the bytes of a Standard MIDI
  // File), ready to play; the file on disk is not needed afterwards.
  // Nothing when FluidSynth refuses it.
  static std::unique_ptr<PreviewSession> open(SynthEngine& engine, std::string_view midiFile);
  ~PreviewSession();

  PreviewSession(const PreviewSession&) = delete;
  PreviewSession& operator=(const PreviewSession&) = delete;

  // Sends the synthesizer to the sound card; false when there is no audio device.
  bool connectAudioOutput();
  // Starts playing and returns at once.
  void play();
  // The player has reached the end of the file (the last notes may still
  // fade), or has given up on a file it cannot read.
  bool reachedEnd() const;

 private:
  PreviewSession(SynthEngine& engine, fluid::PlayerPtr player);

  SynthEngine& engine_;
  fluid::PlayerPtr player_;
  fluid::AudioDriverPtr audioOutput_;
};

}  // namespace korvalin
