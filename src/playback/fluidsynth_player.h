#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "session/preview_player.h"

namespace korvalin {

class PreviewSession;
class SynthEngine;

// Plays previews through FluidSynth and the sound card. One synthesizer
// serves the whole run; its SoundFont is loaded once on a thread of its own.
// start() and stop() never wait for that load: a start that comes before the
// SoundFont is ready is kept and plays as soon as it is. Without an audio
// device nothing sounds and nothing is reported.
class FluidSynthPlayer : public PreviewPlayer {
 public:
  enum class SoundFontState { NotLoaded, Loading, Ready, Missing };

  // Uses the first of `soundFonts` that loads.
  explicit FluidSynthPlayer(std::vector<std::filesystem::path> soundFonts);
  FluidSynthPlayer();  // with soundFontCandidates()
  // Waits for a load still running, then closes playback.
  ~FluidSynthPlayer() override;

  FluidSynthPlayer(const FluidSynthPlayer&) = delete;
  FluidSynthPlayer& operator=(const FluidSynthPlayer&) = delete;

  // Starts loading the SoundFont and returns at once; later calls do nothing.
  // Call it from the thread that owns the player.
  void loadSoundFontInBackground();
  // Waits until the load started above has ended (tests, shut-down).
  void waitForSoundFont();

  // Closes any playback, reads the file and plays it (or keeps it for when
  // the SoundFont is ready). The file is free again when this returns.
  void start(const std::filesystem::path& file) override;
  // Closes playback and forgets a start kept for later.
  void stop() override;
  PreviewState state() const override;

  SoundFontState soundFontState() const;
  // A start waits for the SoundFont.
  bool startPending() const;
  // A preview has been opened and not closed since (it may have ended).
  bool previewOpen() const;

 private:
  void finishLoading(std::unique_ptr<SynthEngine> engine);
  void closeLocked();
  void openLocked(const std::string& midiFile);

  const std::vector<std::filesystem::path> soundFonts_;
  std::thread loader_;

  // Guards what follows; held only for short steps, never during the load.
  mutable std::mutex mutex_;
  SoundFontState state_ = SoundFontState::NotLoaded;
  std::unique_ptr<SynthEngine> engine_;
  std::unique_ptr<PreviewSession> session_;  // before engine_ in closing
  std::optional<std::string> pendingFile_;
  PreviewState problem_ = PreviewState::Idle;  // NoSoundFont or NoAudioOutput after the last start
};

}  // namespace korvalin
