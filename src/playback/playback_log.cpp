#include "playback/playback_log.h"

#include <memory>
#include <mutex>
#include <utility>

namespace korvalin {
namespace {

std::mutex sinkMutex;
std::shared_ptr<const PlaybackLogSink> currentSink;

std::shared_ptr<const PlaybackLogSink> sink() {
  const std::lock_guard lock(sinkMutex);
  return currentSink;
}

}  // namespace

void setPlaybackLogSink(PlaybackLogSink receiver) {
  auto shared = receiver ? std::make_shared<const PlaybackLogSink>(std::move(receiver)) : nullptr;
  const std::lock_guard lock(sinkMutex);
  currentSink = std::move(shared);
}

bool playbackLogSinkSet() { return sink() != nullptr; }

void logPlayback(PlaybackLogLevel level, std::string_view message) {
  // A copy of the pointer, so that a sink replaced meanwhile lives until this call returns.
  if (const auto receiver = sink()) (*receiver)(level, message);
}

}  // namespace korvalin
