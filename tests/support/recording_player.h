#pragma once

#include <filesystem>
#include <vector>

#include "session/preview_player.h"

namespace korvalin {

// A player without sound: it only notes what it was asked to do.
class RecordingPlayer : public PreviewPlayer {
 public:
  struct Call {
    enum class Kind { Start, Stop };
    Kind kind;
    std::filesystem::path file;
  };

  void start(const std::filesystem::path& file) override { calls_.push_back({Call::Kind::Start, file}); }
  void stop() override { calls_.push_back({Call::Kind::Stop, {}}); }
  PreviewState state() const override { return state_; }
  // What state() answers from now on.
  void setState(PreviewState state) { state_ = state; }

  const std::vector<Call>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
  PreviewState state_ = PreviewState::Idle;
};

}  // namespace korvalin
