#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace korvalin {

// Plays the preview file. The window starts and stops it and never waits for it.
class PreviewPlayer {
 public:
  virtual ~PreviewPlayer() = default;
  // Closes any playback, then opens and starts the file.
  virtual void start(const std::filesystem::path& file) = 0;
  // Closes playback; the file is free afterwards. Harmless when nothing plays.
  virtual void stop() = 0;
};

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

  const std::vector<Call>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
};

}  // namespace korvalin
