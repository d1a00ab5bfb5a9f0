#include "phone/phone_share.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "phone/guarded_server.h"
#include "phone/phone_page.h"
#include "phone/phone_texts.h"
#include "phone/render_cache.h"
#include "phone/share_token.h"
#include "phone/web_text.h"

namespace korvalin::phone {
namespace {

using httplib::Request;
using httplib::Response;
using Handled = httplib::Server::HandlerResponse;
using Clock = std::chrono::steady_clock;

constexpr int kWrongTokensAllowed = 10;
// Enough that a few slow clients (each held at most 5 s) leave workers for the others.
constexpr std::size_t kWorkers = 8;
constexpr int kBacklog = 64;
constexpr std::size_t kChunk = 64 * 1024;
constexpr const char* kRangeCarrier = GuardedServer::kRangeCarrier;

constexpr std::string_view kSharedName = "klingelton";

// Every answer carries these; pages replace the policy with one that allows
// their own inline style and script.
httplib::Headers securityHeaders() {
  return {
      {"Cache-Control", "no-store"},
      {"Referrer-Policy", "no-referrer"},
      {"X-Content-Type-Options", "nosniff"},
      {"Content-Security-Policy", "default-src 'none'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'"},
  };
}

std::string pagePolicy(std::string_view nonce) {
  const std::string n(nonce);
  return "default-src 'none'; script-src 'nonce-" + n + "'; style-src 'nonce-" + n +
         "'; connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";
}

Handled plain(Response& res, int status, std::string_view text) {
  res.status = status;
  res.set_content(std::string(text) + "\n", "text/plain; charset=utf-8");
  return Handled::Handled;
}

Handled notFound(Response& res) { return plain(res, 404, "404 Not Found"); }

void page(Response& res, int status, const std::string& html, std::string_view nonce) {
  res.status = status;
  res.headers.erase("Content-Security-Policy");
  res.set_header("Content-Security-Policy", pagePolicy(nonce));
  res.set_content(html, "text/html; charset=utf-8");
}

// Browsers that load a page ahead, and the programs that show a preview of a
// shared link: their visits are no visit of the user.
bool prefetchOrPreview(const Request& req) {
  for (const char* name : {"Sec-Purpose", "Purpose", "X-Purpose", "X-Moz"}) {
    const std::string value = req.get_header_value(name);
    if (value.find("prefetch") != std::string::npos || value.find("preview") != std::string::npos) return true;
  }
  const std::string agent = req.get_header_value("User-Agent");
  for (std::string_view bot : {"facebookexternalhit", "WhatsApp", "Slackbot", "TelegramBot", "Twitterbot",
                               "Discordbot", "SkypeUriPreview", "LinkedInBot", "Signal", "bot", "Bot"})
    if (agent.find(bot) != std::string::npos) return true;
  return false;
}

// One byte range of a file of `size` bytes, or why not.
struct ByteRange {
  std::size_t first = 0;
  std::size_t length = 0;
};
enum class RangeAnswer { Whole, Part, Unsatisfiable };

std::optional<std::size_t> number(std::string_view text) {
  std::size_t value = 0;
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A single range is answered with 206; several, or one that cannot be read,
// with the whole file (as a server may); one past the end with 416.
RangeAnswer parseRange(std::string_view header, std::size_t size, ByteRange& range) {
  if (!header.starts_with("bytes=")) return RangeAnswer::Whole;
  header.remove_prefix(6);
  if (header.find(',') != std::string_view::npos) return RangeAnswer::Whole;
  const std::size_t dash = header.find('-');
  if (dash == std::string_view::npos) return RangeAnswer::Whole;
  const auto first = number(header.substr(0, dash));
  const auto last = number(header.substr(dash + 1));
  if (!first) {
    if (!last) return RangeAnswer::Whole;
    if (*last == 0 || size == 0) return RangeAnswer::Unsatisfiable;
    range.length = std::min(*last, size);
    range.first = size - range.length;
    return RangeAnswer::Part;
  }
  if (*first >= size) return RangeAnswer::Unsatisfiable;
  if (header.substr(dash + 1).empty()) {
    range = {*first, size - *first};
    return RangeAnswer::Part;
  }
  if (!last || *last < *first) return RangeAnswer::Whole;
  range = {*first, std::min(*last, size - 1) - *first + 1};
  return RangeAnswer::Part;
}

std::string fileName(const SongFiles& files, RingToneType type) {
  return files.caption + (type == RingToneType::M4r ? ".m4r" : ".mp3");
}

}  // namespace

struct PhoneShare::Impl {
  explicit Impl(ShareSetup s)
      : setup(std::move(s)), token(makeShareToken()), server(securityHeaders()), renders(setup.source) {
    sharedFiles = std::make_shared<const SongFiles>(setup.song);
  }

  ShareSetup setup;
  std::string token;
  std::string link;
  std::string host;  // address:port, as the Host header must name it
  std::uint16_t port = 0;
  QrMatrix qr;
  std::shared_ptr<const SongFiles> sharedFiles;
  GuardedServer server;
  RenderCache renders;
  std::thread listener;
  std::atomic<bool> listenerReturned{false};
  std::thread lifetime;
  Clock::time_point expires;

  std::mutex mutex;
  std::condition_variable wake;
  bool endAsked = false;
  bool over = false;
  std::map<std::string, int> wrongTokens;  // by client address

  void emit(const ShareEvent& event) {
    if (setup.onEvent) setup.onEvent(event);
  }

  bool lockedOut(const std::string& client) {
    const std::lock_guard lock(mutex);
    const auto found = wrongTokens.find(client);
    return found != wrongTokens.end() && found->second >= kWrongTokensAllowed;
  }

  void countWrongToken(const std::string& client) {
    const std::lock_guard lock(mutex);
    ++wrongTokens[client];
  }

  Handled handle(const Request& req, Response& res) {
    if (lockedOut(req.remote_addr)) return plain(res, 429, "429 Too Many Requests");
    if (req.method != "GET" && req.method != "HEAD") {
      res.set_header("Allow", "GET, HEAD");
      return plain(res, 405, "405 Method Not Allowed");
    }
    if (req.get_header_value("Host") != host) return plain(res, 421, "421 Misdirected Request");
    const std::string length = req.get_header_value("Content-Length");
    if ((!length.empty() && length != "0") || req.has_header("Transfer-Encoding"))
      return plain(res, 413, "413 Content Too Large");

    std::string_view path = req.path;
    if (!path.starts_with('/')) return notFound(res);
    path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    if (!sameToken(first, token)) {
      if (looksLikeToken(first)) countWrongToken(req.remote_addr);
      return notFound(res);
    }
    if (slash == std::string_view::npos) {
      res.set_redirect("/" + token + "/", 302);
      return Handled::Handled;
    }
    return route(path.substr(slash + 1), req, res);
  }

  Handled route(std::string_view rest, const Request& req, Response& res) {
    const std::string nonce = makeShareToken();
    const PhoneKind phone = phoneKindFromUserAgent(req.get_header_value("User-Agent"));
    if (rest.empty()) {
      page(res, 200, songPage(pageContent(*sharedFiles, std::string(kSharedName)), phone, nonce), nonce);
      if (req.method == "GET" && !prefetchOrPreview(req))
        emit({ShareEvent::Kind::PageOpened, sharedFiles->caption, RingToneType::Mp3, true, ShareEnd::Ended});
      return Handled::Handled;
    }
    const std::size_t dot = rest.rfind('.');
    const std::string_view name = rest.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view() : rest.substr(dot);
    if (extension == ".mp3" || extension == ".m4r") {
      const RingToneType type = extension == ".m4r" ? RingToneType::M4r : RingToneType::Mp3;
      if (name == kSharedName) return serveFile(req, res, sharedFiles, type, true);
      const auto id = parseSongId(name);
      if (!id) return notFound(res);
      const auto files = renders.kept(id->first, id->second);
      return files ? serveFile(req, res, files, type, false) : notFound(res);
    }
    if (!extension.empty() || !setup.directory) return notFound(res);
    if (rest == "lieder") {
      const std::string typed = req.get_param_value("q");
      const auto songs = setup.directory->find(typed);
      if (req.get_param_value("teil") == "liste") {
        res.set_content(songListItems(songs), "text/html; charset=utf-8");
        return Handled::Handled;
      }
      page(res, 200, songListPage(typed, songs, nonce), nonce);
      return Handled::Handled;
    }
    const auto id = parseSongId(rest);
    if (!id || !setup.directory->song(id->first, id->second)) return notFound(res);
    return chosenSong(*id, req, res, phone, nonce);
  }

  Handled chosenSong(std::pair<Hymnal, std::int32_t> id, const Request& req, Response& res, PhoneKind phone,
                     const std::string& nonce) {
    if (req.method == "HEAD" || prefetchOrPreview(req)) {
      // A look ahead renders nothing.
      if (auto kept = renders.kept(id.first, id.second))
        page(res, 200, songPage(pageContent(*kept, songId(id.first, id.second)), phone, nonce), nonce);
      else
        page(res, 200, messagePage(texts::kMoreSongs, "", nonce), nonce);
      return Handled::Handled;
    }
    const auto result = renders.get(id.first, id.second, req.remote_addr, Clock::now());
    switch (result.status) {
      case RenderCache::Status::Ready:
        page(res, 200, songPage(pageContent(*result.files, songId(id.first, id.second)), phone, nonce), nonce);
        break;
      case RenderCache::Status::TooSoon:
        res.set_header("Retry-After", "1");
        page(res, 429,
             messagePage("Einen Moment bitte",
                         "Das vorige Lied wird gerade erst erstellt. Bitte tippen Sie gleich noch einmal auf das Lied.",
                         nonce),
             nonce);
        break;
      case RenderCache::Status::Failed:
        page(res, 500, messagePage("Lied nicht verfügbar", "Dieses Lied konnte nicht erstellt werden.", nonce), nonce);
        break;
    }
    return Handled::Handled;
  }

  SongPageContent pageContent(const SongFiles& files, const std::string& name) const {
    return {files.caption, setup.soundName, files.seconds, name + ".mp3", name + ".m4r"};
  }

  Handled serveFile(const Request& req, Response& res, std::shared_ptr<const SongFiles> files, RingToneType type,
                    bool shared) {
    const std::string& bytes = type == RingToneType::M4r ? files->m4r : files->mp3;
    ByteRange range{0, bytes.size()};
    const std::string rangeHeader = req.get_header_value(kRangeCarrier);
    const RangeAnswer answer = rangeHeader.empty() ? RangeAnswer::Whole : parseRange(rangeHeader, bytes.size(), range);
    if (answer == RangeAnswer::Unsatisfiable) {
      res.set_header("Content-Range", "bytes */" + std::to_string(bytes.size()));
      return plain(res, 416, "416 Range Not Satisfiable");
    }
    if (answer == RangeAnswer::Whole) range = {0, bytes.size()};
    res.status = answer == RangeAnswer::Part ? 206 : 200;
    if (answer == RangeAnswer::Part)
      res.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                          std::to_string(range.first + range.length - 1) + "/" +
                                          std::to_string(bytes.size()));
    res.set_header("Accept-Ranges", "bytes");
    res.set_header("Content-Disposition", attachmentDisposition(fileName(*files, type)));
    // Only a download that reaches the file's end from its start counts.
    const bool counts = req.method == "GET" && !prefetchOrPreview(req) && range.first == 0 &&
                        range.length == bytes.size();
    const char* contentType = type == RingToneType::M4r ? "audio/mp4" : "audio/mpeg";
    res.set_content_provider(
        range.length, contentType,
        [this, files, type, range, counts, shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
          const std::string& data = type == RingToneType::M4r ? files->m4r : files->mp3;
          const std::size_t end = std::min(offset + length, range.length);
          for (std::size_t at = offset; at < end;) {
            const std::size_t n = std::min(kChunk, end - at);
            if (!sink.write(data.data() + range.first + at, n)) return false;
            at += n;
          }
          if (counts && end == range.length)
            emit({ShareEvent::Kind::FileDownloaded, files->caption, type, shared, ShareEnd::Ended});
          return true;
        });
    return Handled::Handled;
  }

  // Waits for the end of the lifetime or for end(), then closes everything.
  void runLifetime() {
    ShareEnd why = ShareEnd::Ended;
    {
      std::unique_lock lock(mutex);
      if (!wake.wait_until(lock, expires, [this] { return endAsked; })) why = ShareEnd::Expired;
    }
    server.closeConnections();
    server.stop();
    if (listener.joinable()) listener.join();
    {
      const std::lock_guard lock(mutex);
      over = true;
    }
    emit({ShareEvent::Kind::Ended, {}, RingToneType::Mp3, true, why});
  }
};

PhoneShare::PhoneShare(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

PhoneShare::~PhoneShare() { end(); }

std::variant<std::unique_ptr<PhoneShare>, std::string> PhoneShare::start(ShareSetup setup) {
  auto impl = std::make_unique<Impl>(std::move(setup));
  Impl& s = *impl;
  GuardedServer& server = s.server;
  server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  // Not SO_REUSEPORT, cpp-httplib's default: no other socket may share the port.
  server.set_socket_options([](socket_t) {});
  server.set_address_family(AF_INET);
  server.set_keep_alive_max_count(1);
  server.set_read_timeout(GuardedServer::kReadTimeout);
  server.set_write_timeout(GuardedServer::kWriteTimeout);
  server.set_default_headers(securityHeaders());
  // No body is ever read, so none is invited; answered in full here, with
  // the headers of every answer (cpp-httplib would send a bare status line for 417).
  server.set_expect_100_continue_handler([](const Request&, Response& res) {
    res.status = 417;
    res.set_content("417 Expectation Failed\n", "text/plain; charset=utf-8");
    return 0;
  });
  server.set_pre_routing_handler([&s](const Request& req, Response& res) { return s.handle(req, res); });

  const std::string& address = s.setup.address;
  int port = 0;
  if (s.setup.port == 0) {
    port = server.bind_to_any_port(address);
  } else if (server.bind_to_port(address, s.setup.port)) {
    port = s.setup.port;
  }
  if (port <= 0) return notStartedText(address);
  server.enlargeBacklog(kBacklog);

  s.port = static_cast<std::uint16_t>(port);
  s.host = address + ":" + std::to_string(port);
  s.link = "http://" + s.host + "/" + s.token + "/";
  if (auto qr = encodeQr(s.link)) s.qr = std::move(*qr);
  s.expires = Clock::now() + s.setup.lifetime;

  s.listener = std::thread([&s] {
    s.server.listen_after_bind();
    s.listenerReturned = true;
  });
  // stop() before the loop runs would be lost: wait until it listens.
  while (!server.is_running() && !s.listenerReturned) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!server.is_running()) {
    s.listener.join();
    return notStartedText(address);
  }
  s.lifetime = std::thread([&s] { s.runLifetime(); });
  return std::unique_ptr<PhoneShare>(new PhoneShare(std::move(impl)));
}

const std::string& PhoneShare::link() const { return impl_->link; }
const QrMatrix& PhoneShare::qrCode() const { return impl_->qr; }
std::uint16_t PhoneShare::port() const { return impl_->port; }
std::chrono::steady_clock::time_point PhoneShare::expiresAt() const { return impl_->expires; }

bool PhoneShare::running() const {
  const std::lock_guard lock(impl_->mutex);
  return !impl_->over;
}

void PhoneShare::end() {
  if (!impl_) return;
  {
    const std::lock_guard lock(impl_->mutex);
    impl_->endAsked = true;
  }
  impl_->wake.notify_all();
  if (impl_->lifetime.joinable()) impl_->lifetime.join();
}

}  // namespace korvalin::phone
