#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <string>

namespace korvalin::phone {

// cpp-httplib's server with the limits of a share in front of it: each
// connection carries one request, whose request line and headers must
// arrive within 5 seconds and 8 KiB all together (cpp-httplib limits only
// each line, and each read, not the whole); no body is ever read. Ending
// closes every open connection, so that no slow client holds the end up.
class GuardedServer : public httplib::Server {
 public:
  static constexpr std::size_t kHeadLimit = 8 * 1024;
  static constexpr std::chrono::seconds kReadTimeout{5};
  static constexpr std::chrono::seconds kWriteTimeout{5};
  // The client's Range header is handed to the handlers under this name, and
  // cpp-httplib sees none: its own range handling does not check a range
  // against the length of the content.
  static constexpr const char* kRangeCarrier = "Korvalin-Range";

  // `headers` go on the answers the guard itself gives (408, 431).
  explicit GuardedServer(httplib::Headers headers);

  // A longer queue of connections than cpp-httplib's 5, for many phones at once.
  void enlargeBacklog(int connections);
  // From now on every connection is closed at once, the open ones included.
  void closeConnections();

 private:
  bool process_and_close_socket(socket_t sock) override;
  void answerDirectly(int fd, int status, std::string_view reason);

  httplib::Headers guardHeaders_;
  std::atomic<bool> closing_{false};
  std::mutex mutex_;
  std::set<int> open_;
};

}  // namespace korvalin::phone
