// How a share ends: on its time, on end(), with clients still connected;
// afterwards its port refuses connections.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "curl_client.h"
#include "share_fixture.h"

namespace korvalin::test {
namespace {

bool portRefuses(std::uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  const bool refused = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno == ECONNREFUSED;
  close(fd);
  return refused;
}

class ShareLifetime : public ShareFixture {
 protected:
  int endedEvents(phone::ShareEnd why) {
    int n = 0;
    for (const auto& e : events()) n += e.kind == phone::ShareEvent::Kind::Ended && e.end == why;
    return n;
  }
};

TEST_F(ShareLifetime, ExpiresAndClosesPort) {
  startShare(std::chrono::seconds(1));
  EXPECT_EQ(runCurl({link_}).status, 200);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (share_->running() && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(share_->running());
  EXPECT_EQ(endedEvents(phone::ShareEnd::Expired), 1);
  EXPECT_TRUE(portRefuses(share_->port()));
  EXPECT_EQ(runCurl({link_}).status, 0);
}

TEST_F(ShareLifetime, EndClosesAtOnce) {
  startShare();
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(share_->port());
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));

  const auto before = std::chrono::steady_clock::now();
  share_->end();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(2));
  EXPECT_TRUE(portRefuses(share_->port()));
  share_->end();  // a second end changes nothing
  EXPECT_EQ(endedEvents(phone::ShareEnd::Ended), 1);
  EXPECT_EQ(events().back().kind, phone::ShareEvent::Kind::Ended) << "Ended comes last";
  close(fd);
}

TEST_F(ShareLifetime, PageOpenedOnRealVisit) {
  startShare();
  runCurl({"-I", link_});
  runCurl({"-H", "Purpose: prefetch", link_});
  EXPECT_TRUE(events().empty());
  runCurl({"-A", "Mozilla/5.0 (Linux; Android 14; Pixel 8)", link_});
  ASSERT_EQ(events().size(), 1u);
  EXPECT_EQ(events()[0].kind, phone::ShareEvent::Kind::PageOpened);
}

// The server writes nothing anywhere, so the token never lands in a log.
TEST_F(ShareLifetime, PrintsNothing) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  startShare();
  runCurl({link_});
  runCurl({link_ + "klingelton.mp3"});
  runCurl({"-X", "GET X", link_});
  runCurl({linkOrigin(link_) + "/AAAAAAAAAAAAAAAAAAAAAA/"});
  share_->end();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace korvalin::test
