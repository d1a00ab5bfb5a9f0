#pragma once

#include <filesystem>

namespace korvalin {

// What became of the last start, for the window to show.
enum class PreviewState {
  Idle,           // nothing started, stopped, or played to the end
  Waiting,        // started, waits for the SoundFont to load
  Playing,
  NoSoundFont,    // started, but there is no SoundFont to play with
  NoAudioOutput,  // started, but no sound card or sound server took it
};

// Plays the preview file. The session starts and stops it and never waits for it.
class PreviewPlayer {
 public:
  virtual ~PreviewPlayer() = default;
  // Never blocks: the window asks it while a preview runs.
  virtual PreviewState state() const { return PreviewState::Idle; }
  // Closes any playback, then opens and starts the file.
  virtual void start(const std::filesystem::path& file) = 0;
  // Closes playback; the file is free afterwards. Harmless when nothing plays.
  virtual void stop() = 0;
};

}  // namespace korvalin
