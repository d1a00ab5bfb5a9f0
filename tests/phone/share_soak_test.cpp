// 20,000 random and mutated requests against one share over loopback: the
// server answers or closes every one within its timeouts, stays up, and its
// memory stays flat.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <random>

#include "process_memory.h"
#include "share_fixture.h"

namespace korvalin::test {
namespace {

constexpr int kRequests = 20000;
constexpr int kClients = 8;

enum class Outcome { Answered, Closed, Hung };

// Sends `request` from a loopback address of its own (so that the lockout of
// one address does not end the soak early), then reads until the server closes.
Outcome exchange(std::uint16_t port, const std::string& request, int sourceHost) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  source.sin_addr.s_addr = htonl(0x7F000000u | static_cast<std::uint32_t>(sourceHost));
  bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return Outcome::Hung;
  }
  send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  shutdown(fd, SHUT_WR);
  std::string answer;
  char buffer[16384];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 12000) <= 0) {
      close(fd);
      return Outcome::Hung;
    }
    const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    if (answer.size() < 64) answer.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return answer.starts_with("HTTP/1.1 ") ? Outcome::Answered : Outcome::Closed;
}

// A request as a phone or a prober might send it, often damaged.
std::string randomRequest(std::mt19937& random, const std::string& token, const std::string& host) {
  static const char* const kMethods[] = {"GET", "HEAD", "POST", "PUT", "DELETE", "OPTIONS", "TRACE", "CONNECT", "BREW", ""};
  static const char* const kPaths[] = {"", "klingelton.mp3", "klingelton.m4r", "lieder", "lieder?q=lobe&teil=liste",
                                       "eg1", "gl999999", "eg1.mp3", "../../etc/passwd", "%2e%2e/%00", "x?y=%zz"};
  auto pick = [&](auto& list) { return list[random() % std::size(list)]; };
  std::string tokenPart = random() % 4 ? token : std::string(22, static_cast<char>('A' + random() % 26));
  std::string request = std::string(pick(kMethods)) + " /" + tokenPart + "/" + pick(kPaths) + " HTTP/1." +
                        std::to_string(random() % 2) + "\r\n";
  request += "Host: " + (random() % 8 ? host : std::string("evil.example")) + "\r\n";
  if (random() % 3 == 0) request += "Range: bytes=" + std::to_string(random() % 200000) + "-" + std::to_string(random() % 200000) + "\r\n";
  if (random() % 5 == 0) request += "Content-Length: " + std::to_string(random() % 100) + "\r\n";
  if (random() % 50 == 0) request += "X-Fill: " + std::string(random() % 12000, 'x') + "\r\n";
  request += "\r\n";
  switch (random() % 5) {
    case 0: {  // flip bytes
      for (int i = 0; i < 4; ++i) request[random() % request.size()] = static_cast<char>(random() % 256);
      break;
    }
    case 1: request.resize(random() % request.size()); break;  // cut off
    case 2: {  // garbage
      request.clear();
      for (std::size_t n = random() % 600; n > 0; --n) request += static_cast<char>(random() % 256);
      break;
    }
    default: break;
  }
  return request;
}

class ShareSoak : public ShareFixture {};

TEST_F(ShareSoak, RandomRequests) {
  startShare();
  const std::string token = link_.substr(link_.find('/', 7) + 1, 22);
  std::atomic<int> next{0}, hung{0}, answered{0};
  // Resident size after each fifth of the requests.
  std::array<std::atomic<double>, 5> resident{};
  auto work = [&](unsigned seed) {
    std::mt19937 random(seed);
    for (int i = next++; i < kRequests; i = next++) {
      const Outcome outcome = exchange(share_->port(), randomRequest(random, token, host_), 2 + i % 250);
      hung += outcome == Outcome::Hung;
      answered += outcome == Outcome::Answered;
      if ((i + 1) % (kRequests / 5) == 0) resident[static_cast<std::size_t>((i + 1) / (kRequests / 5) - 1)] = residentMegabytes();
    }
  };
  std::vector<std::thread> clients;
  for (unsigned c = 0; c < kClients; ++c) clients.emplace_back(work, 1234 + c);
  for (auto& t : clients) t.join();

  EXPECT_EQ(hung.load(), 0) << "every request is answered or closed";
  EXPECT_GT(answered.load(), kRequests / 2);
  EXPECT_TRUE(share_->running());
  EXPECT_EQ(exchange(share_->port(), "GET /" + token + "/ HTTP/1.1\r\nHost: " + host_ + "\r\n\r\n", 1),
            Outcome::Answered);
  // The first fifths fill the allocator's caches and the sanitizer's
  // quarantine (16 MB); over the last 12,000 requests the size grows less
  // than that: a leak of a kilobyte and a half a request would show.
  for (std::size_t k = 0; k < resident.size(); ++k) std::printf("resident after %zu/5: %.1f MB\n", k + 1, resident[k].load());
  EXPECT_LT(resident[4] - resident[1], 16.0) << "memory stays flat";
}

}  // namespace
}  // namespace korvalin::test
