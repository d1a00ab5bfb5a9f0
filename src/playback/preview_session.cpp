#include "playback/preview_session.h"

#include "playback/audio_output.h"
#include "playback/synth_engine.h"

namespace korvalin {

std::unique_ptr<PreviewSession> PreviewSession::open(SynthEngine& engine, std::string_view midiFile) {
  fluid::PlayerPtr player(new_fluid_player(engine.synth()));
  if (!player || fluid_player_add_mem(player.get(), midiFile.data(), midiFile.size()) != FLUID_OK) return nullptr;
  return std::unique_ptr<PreviewSession>(new PreviewSession(engine, std::move(player)));
}

PreviewSession::PreviewSession(SynthEngine& engine, fluid::PlayerPtr player)
    : engine_(engine), player_(std::move(player)) {}

PreviewSession::~PreviewSession() {
  fluid_player_stop(player_.get());
  audioOutput_.reset();
  player_.reset();
  engine_.silence();
}

bool PreviewSession::connectAudioOutput() {
  if (!audioOutput_) audioOutput_ = openAudioOutput(engine_.settings(), engine_.synth());
  return audioOutput_ != nullptr;
}

void PreviewSession::play() { fluid_player_play(player_.get()); }

bool PreviewSession::reachedEnd() const {
  fluid_player_t* player = player_.get();
  if (fluid_player_get_status(player) == FLUID_PLAYER_DONE) return true;
  // The file is read at the first rendering; until then it has no length.
  const int length = fluid_player_get_total_ticks(player);
  return length > 0 && fluid_player_get_current_tick(player) >= length;
}

}  // namespace korvalin
