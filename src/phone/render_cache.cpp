#include "phone/render_cache.h"

#include "phone/song_directory.h"

namespace korvalin::phone {

std::shared_ptr<const SongFiles> RenderCache::keptLocked(const std::string& id) const {
  for (const auto& [keptId, files] : kept_)
    if (keptId == id) return files;
  return nullptr;
}

std::shared_ptr<const SongFiles> RenderCache::kept(Hymnal hymnal, std::int32_t key) const {
  const std::lock_guard lock(mutex_);
  return keptLocked(songId(hymnal, key));
}

RenderCache::Result RenderCache::get(Hymnal hymnal, std::int32_t key, const std::string& client,
                                     Clock::time_point now) {
  const std::string id = songId(hymnal, key);
  {
    const std::lock_guard lock(mutex_);
    if (auto files = keptLocked(id)) return {Status::Ready, files};
    const auto last = lastRender_.find(client);
    if (last != lastRender_.end() && now - last->second < kPerClient) return {Status::TooSoon, nullptr};
    lastRender_[client] = now;
  }
  const std::lock_guard rendering(renderMutex_);
  {
    // Another phone may have asked for the same song meanwhile.
    const std::lock_guard lock(mutex_);
    if (auto files = keptLocked(id)) return {Status::Ready, files};
  }
  auto rendered = source_ ? source_->render(hymnal, key) : std::nullopt;
  if (!rendered) return {Status::Failed, nullptr};
  auto files = std::make_shared<const SongFiles>(std::move(*rendered));
  const std::lock_guard lock(mutex_);
  kept_.emplace_back(id, files);
  if (kept_.size() > kKept) kept_.pop_front();
  return {Status::Ready, files};
}

}  // namespace korvalin::phone
