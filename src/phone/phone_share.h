#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "phone/qr_code.h"
#include "phone/share_event.h"
#include "phone/share_files.h"
#include "phone/song_directory.h"

namespace korvalin::phone {

// What a share offers and where.
struct ShareSetup {
  std::string address;     // an IPv4 address of this machine; the server listens on it alone
  std::uint16_t port = 0;  // 0: the system picks a free one
  std::chrono::seconds lifetime{std::chrono::minutes(10)};
  SongFiles song;          // the ring tones of the open song, with the window's settings
  std::string soundName;   // "Kirchenorgel", shown on the page
  // "Weitere Lieder": the songs to offer and the renderer of a chosen one.
  // Without them the page offers only the song.
  std::shared_ptr<const SongDirectory> directory;
  std::shared_ptr<SongFileSource> source;
  // Called on the server's threads; must not block for long. Ended comes
  // last, once, after the port was closed.
  std::function<void(const ShareEvent&)> onEvent;
};

// A link on the home network that offers the song's ring tones to a phone
// until it expires or is ended. The link carries a random token; the server
// answers only GET and HEAD for that address and port, from files in memory.
class PhoneShare {
 public:
  // Starts listening; the German message why not on failure.
  static std::variant<std::unique_ptr<PhoneShare>, std::string> start(ShareSetup setup);
  ~PhoneShare();  // ends the share

  PhoneShare(const PhoneShare&) = delete;
  PhoneShare& operator=(const PhoneShare&) = delete;

  // "http://192.168.1.20:41234/TOKEN/"
  const std::string& link() const;
  const QrMatrix& qrCode() const;
  std::uint16_t port() const;
  std::chrono::steady_clock::time_point expiresAt() const;
  bool running() const;

  // Ends the share: no connection stays open, the port is closed when this
  // returns. Safe to call more than once and from any thread but the event callback's.
  void end();

  struct Impl;

 private:
  explicit PhoneShare(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace korvalin::phone
