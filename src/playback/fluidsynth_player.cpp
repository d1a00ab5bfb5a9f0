#include "playback/fluidsynth_player.h"

#include <system_error>

#include "playback/file_bytes.h"
#include "playback/preview_session.h"
#include "playback/soundfont_lookup.h"
#include "playback/synth_engine.h"

namespace korvalin {

FluidSynthPlayer::FluidSynthPlayer(std::vector<std::filesystem::path> soundFonts)
    : soundFonts_(std::move(soundFonts)) {}

FluidSynthPlayer::FluidSynthPlayer() : FluidSynthPlayer(soundFontCandidates()) {}

FluidSynthPlayer::~FluidSynthPlayer() {
  waitForSoundFont();
  std::lock_guard lock(mutex_);
  closeLocked();
  engine_.reset();
}

void FluidSynthPlayer::loadSoundFontInBackground() {
  std::lock_guard lock(mutex_);
  if (state_ != SoundFontState::NotLoaded) return;
  try {
    loader_ = std::thread([this] { finishLoading(SynthEngine::create(soundFonts_)); });
    state_ = SoundFontState::Loading;
  } catch (const std::system_error&) {
    state_ = SoundFontState::Missing;  // no thread to load it on: the previews stay silent
    pendingFile_.reset();
  }
}

void FluidSynthPlayer::waitForSoundFont() {
  if (loader_.joinable()) loader_.join();
}

void FluidSynthPlayer::finishLoading(std::unique_ptr<SynthEngine> engine) {
  std::lock_guard lock(mutex_);
  if (!engine) {
    state_ = SoundFontState::Missing;
    if (pendingFile_) problem_ = PreviewState::NoSoundFont;
    pendingFile_.reset();
    return;
  }
  engine_ = std::move(engine);
  state_ = SoundFontState::Ready;
  if (pendingFile_) {
    const std::string midiFile = std::move(*pendingFile_);
    pendingFile_.reset();
    openLocked(midiFile);
  }
}

void FluidSynthPlayer::start(const std::filesystem::path& file) {
  std::optional<std::string> midiFile = readFileBytes(file);
  std::lock_guard lock(mutex_);
  closeLocked();
  if (!midiFile) return;
  switch (state_) {
    case SoundFontState::Ready:
      openLocked(*midiFile);
      break;
    case SoundFontState::NotLoaded:
    case SoundFontState::Loading:
      pendingFile_ = std::move(midiFile);
      break;
    case SoundFontState::Missing:
      problem_ = PreviewState::NoSoundFont;
      break;
  }
}

void FluidSynthPlayer::stop() {
  std::lock_guard lock(mutex_);
  closeLocked();
}

FluidSynthPlayer::SoundFontState FluidSynthPlayer::soundFontState() const {
  std::lock_guard lock(mutex_);
  return state_;
}

bool FluidSynthPlayer::startPending() const {
  std::lock_guard lock(mutex_);
  return pendingFile_.has_value();
}

bool FluidSynthPlayer::previewOpen() const {
  std::lock_guard lock(mutex_);
  return session_ != nullptr;
}

PreviewState FluidSynthPlayer::state() const {
  std::lock_guard lock(mutex_);
  if (problem_ != PreviewState::Idle) return problem_;
  if (pendingFile_) return PreviewState::Waiting;
  if (session_ && !session_->reachedEnd()) return PreviewState::Playing;
  return PreviewState::Idle;
}

void FluidSynthPlayer::closeLocked() {
  pendingFile_.reset();
  session_.reset();
  problem_ = PreviewState::Idle;
}

void FluidSynthPlayer::openLocked(const std::string& midiFile) {
  auto session = PreviewSession::open(*engine_, midiFile);
  if (!session) return;
  if (!session->connectAudioOutput()) problem_ = PreviewState::NoAudioOutput;
  session->play();
  session_ = std::move(session);
}

}  // namespace korvalin
