#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "phone/share_files.h"

namespace korvalin::phone {

// The songs rendered for "Weitere Lieder": one render at a time, the last
// few kept, and at most one new render a second for each client, so that a
// phone tapping through the list cannot keep the computer busy.
class RenderCache {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kKept = 4;
  static constexpr Clock::duration kPerClient = std::chrono::seconds(1);

  explicit RenderCache(std::shared_ptr<SongFileSource> source) : source_(std::move(source)) {}

  enum class Status { Ready, TooSoon, Failed };
  struct Result {
    Status status = Status::Failed;
    std::shared_ptr<const SongFiles> files;
  };

  // The song's files, rendered now unless kept; `client` is the phone's address.
  Result get(Hymnal hymnal, std::int32_t key, const std::string& client, Clock::time_point now);
  // The kept files of a song, or null.
  std::shared_ptr<const SongFiles> kept(Hymnal hymnal, std::int32_t key) const;

 private:
  std::shared_ptr<const SongFiles> keptLocked(const std::string& id) const;

  std::shared_ptr<SongFileSource> source_;
  std::mutex renderMutex_;  // held while rendering
  mutable std::mutex mutex_;
  std::deque<std::pair<std::string, std::shared_ptr<const SongFiles>>> kept_;  // newest last
  std::map<std::string, Clock::time_point> lastRender_;                        // by client
};

}  // namespace korvalin::phone
