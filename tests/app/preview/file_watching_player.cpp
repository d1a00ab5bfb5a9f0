#include "file_watching_player.h"

#include <chrono>
#include <system_error>

#include "temp_dir.h"

namespace korvalin::test {

FileWatchingPlayer::FileWatchingPlayer(std::filesystem::path previewFile) : previewFile_(std::move(previewFile)) {}

void FileWatchingPlayer::start(const std::filesystem::path& file) {
  look(RecordingPlayer::Call::Kind::Start);
  recorder_.start(file);
}

void FileWatchingPlayer::stop() {
  look(RecordingPlayer::Call::Kind::Stop);
  recorder_.stop();
}

FileWatchingPlayer::FileState FileWatchingPlayer::stateNow() const {
  FileState state;
  std::error_code ec;
  state.exists = std::filesystem::exists(previewFile_, ec);
  if (!state.exists) return state;
  state.bytes = readBytes(previewFile_);
  state.time = std::filesystem::last_write_time(previewFile_, ec);
  return state;
}

void FileWatchingPlayer::look(RecordingPlayer::Call::Kind kind) {
  Look seen{kind, action_, stateNow(), {}};
  seen.left = seen.found;
  if (seen.found.exists) {
    // An hour back, and a different second for every call: no write by the program can give this time.
    const auto marker = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1) +
                        std::chrono::seconds(static_cast<long>(looks_.size()));
    std::error_code ec;
    std::filesystem::last_write_time(previewFile_, marker, ec);
    seen.left.time = std::filesystem::last_write_time(previewFile_, ec);
  }
  looks_.push_back(std::move(seen));
}

std::vector<std::string> FileWatchingPlayer::changesWithoutStop() const {
  std::vector<std::string> faults;
  const auto describe = [](const FileState& before, const FileState& after) {
    if (before.exists && !after.exists) return std::string("deleted");
    if (!before.exists && after.exists) return std::string("created");
    return std::string(before.bytes == after.bytes ? "rewritten with the same bytes" : "rewritten");
  };
  for (std::size_t i = 0; i < looks_.size(); ++i) {
    const Look& call = looks_[i];
    const FileState next = i + 1 < looks_.size() ? looks_[i + 1].found : stateNow();
    if (call.kind == RecordingPlayer::Call::Kind::Start && !(call.left == next)) {
      faults.push_back("Temp.mid " + describe(call.left, next) + " after the start of call " + std::to_string(i) +
                       " (" + call.action + ") and before " +
                       (i + 1 < looks_.size() ? "call " + std::to_string(i + 1) + " (" + looks_[i + 1].action + ")"
                                              : std::string("the end")));
    }
  }
  return faults;
}

int FileWatchingPlayer::changesSeen() const {
  int changes = 0;
  for (std::size_t i = 0; i < looks_.size(); ++i) {
    const FileState next = i + 1 < looks_.size() ? looks_[i + 1].found : stateNow();
    if (!(looks_[i].left == next)) ++changes;
  }
  return changes;
}

}  // namespace korvalin::test
