#include "phone/guarded_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace korvalin::phone {
namespace {

using Clock = std::chrono::steady_clock;

int millisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool waitFor(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd p{fd, events, 0};
    const int ready = poll(&p, 1, millisecondsUntil(deadline));
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0 && (p.revents & (events | POLLHUP | POLLERR)) != 0;
  }
}

void addressOf(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  const int result = peer ? getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length)
                          : getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  if (result != 0 || address.ss_family != AF_INET) return;
  const auto* in = reinterpret_cast<const sockaddr_in*>(&address);
  char text[INET_ADDRSTRLEN] = {};
  if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) ip = text;
  port = ntohs(in->sin_port);
}

// The connection as cpp-httplib reads it: the request head read before, then
// nothing (no body is read); writes wait at most the write timeout each and
// stop when the share ends.
class HeadStream final : public httplib::Stream {
 public:
  HeadStream(int fd, std::string head, const std::atomic<bool>& closing)
      : fd_(fd), head_(std::move(head)), closing_(closing) {}

  bool is_readable() const override { return read_ < head_.size(); }
  bool is_writable() const override { return !closing_; }

  ssize_t read(char* ptr, size_t size) override {
    const std::size_t n = std::min(size, head_.size() - read_);
    std::memcpy(ptr, head_.data() + read_, n);
    read_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    while (!closing_) {
      const ssize_t sent = ::send(fd_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (sent >= 0) return sent;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
      if (!waitFor(fd_, POLLOUT, Clock::now() + GuardedServer::kWriteTimeout)) return -1;
    }
    return -1;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { addressOf(fd_, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { addressOf(fd_, false, ip, port); }
  socket_t socket() const override { return fd_; }

 private:
  int fd_;
  std::string head_;
  std::size_t read_ = 0;
  const std::atomic<bool>& closing_;
};

enum class HeadResult { Complete, TooLarge, TooSlow, Gone };

// Reads up to the blank line that ends the headers, within the limits.
HeadResult readHead(int fd, std::string& head, const std::atomic<bool>& closing) {
  const auto deadline = Clock::now() + GuardedServer::kReadTimeout;
  char buffer[2048];
  while (!closing) {
    if (!waitFor(fd, POLLIN, deadline)) return Clock::now() >= deadline ? HeadResult::TooSlow : HeadResult::Gone;
    // Never read past the limit; whatever follows the head stays unread.
    const std::size_t room = GuardedServer::kHeadLimit + 1 - head.size();
    const ssize_t got = ::recv(fd, buffer, std::min(sizeof buffer, room), MSG_PEEK);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return HeadResult::Gone;
    const std::string_view peeked(buffer, static_cast<std::size_t>(got));
    const std::size_t start = head.size() >= 3 ? head.size() - 3 : 0;
    const std::string joined = head.substr(start) + std::string(peeked);
    const std::size_t end = joined.find("\r\n\r\n");
    const std::size_t take = end == std::string::npos ? peeked.size() : end + 4 - (head.size() - start);
    if (::recv(fd, buffer, take, 0) != static_cast<ssize_t>(take)) return HeadResult::Gone;
    head.append(buffer, take);
    if (end != std::string::npos) return head.size() <= GuardedServer::kHeadLimit ? HeadResult::Complete : HeadResult::TooLarge;
    if (head.size() > GuardedServer::kHeadLimit) return HeadResult::TooLarge;
  }
  return HeadResult::Gone;
}

// After the answer: what the client still sends is read away briefly, so
// that closing does not reset the connection before the answer arrived.
void closeGently(int fd) {
  ::shutdown(fd, SHUT_WR);
  const auto deadline = Clock::now() + std::chrono::milliseconds(200);
  char buffer[4096];
  std::size_t drained = 0;
  while (drained < 64 * 1024 && waitFor(fd, POLLIN, deadline)) {
    const ssize_t got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got <= 0) break;
    drained += static_cast<std::size_t>(got);
  }
  ::close(fd);
}

}  // namespace

GuardedServer::GuardedServer(httplib::Headers headers) : guardHeaders_(std::move(headers)) {}

void GuardedServer::enlargeBacklog(int connections) {
  if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, connections);
}

void GuardedServer::closeConnections() {
  closing_ = true;
  const std::lock_guard lock(mutex_);
  for (int fd : open_) ::shutdown(fd, SHUT_RDWR);
}

void GuardedServer::answerDirectly(int fd, int status, std::string_view reason) {
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
  for (const auto& [name, value] : guardHeaders_) answer += name + ": " + value + "\r\n";
  const std::string body = std::to_string(status) + " " + std::string(reason) + "\n";
  answer += "Content-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body;
  HeadStream stream(fd, {}, closing_);
  for (std::size_t sent = 0; sent < answer.size();) {
    const ssize_t n = stream.write(answer.data() + sent, answer.size() - sent);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  {
    const std::lock_guard lock(mutex_);
    if (closing_) {
      ::close(sock);
      return false;
    }
    open_.insert(sock);
  }
  std::string head;
  bool answered = false;
  switch (readHead(sock, head, closing_)) {
    case HeadResult::Complete: {
      HeadStream stream(sock, std::move(head), closing_);
      bool closed = false;
      answered = process_request(stream, true, closed, [](httplib::Request& req) {
        const std::string range = req.get_header_value("Range");
        req.headers.erase(kRangeCarrier);
        req.headers.erase("Range");
        req.ranges.clear();
        if (!range.empty()) req.headers.emplace(kRangeCarrier, range);
      });
      break;
    }
    case HeadResult::TooLarge: answerDirectly(sock, 431, "Request Header Fields Too Large"); break;
    case HeadResult::TooSlow: answerDirectly(sock, 408, "Request Timeout"); break;
    case HeadResult::Gone: break;
  }
  {
    const std::lock_guard lock(mutex_);
    open_.erase(sock);
  }
  closeGently(sock);
  return answered;
}

}  // namespace korvalin::phone
