// The share's server through the curl program: every guard as a row of one
// table, and the checks every answer must pass.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "curl_client.h"
#include "share_fixture.h"

namespace korvalin::test {
namespace {

using Check = std::function<void(const CurlAnswer&, ShareFixture&)>;

struct GuardCase {
  const char* name;
  // curl's arguments, from the link and the Host value.
  std::function<std::vector<std::string>(const std::string& link, const std::string& host)> request;
  int status;
  Check check;
};

class ShareGuards : public ShareFixture {};

void expectSecurityHeaders(const CurlAnswer& answer) {
  EXPECT_EQ(answer.headers.at("cache-control"), "no-store");
  EXPECT_EQ(answer.headers.at("referrer-policy"), "no-referrer");
  EXPECT_EQ(answer.headers.at("x-content-type-options"), "nosniff");
  const std::string& policy = answer.headers.at("content-security-policy");
  EXPECT_NE(policy.find("default-src 'none'"), std::string::npos) << policy;
  EXPECT_EQ(policy.find("http"), std::string::npos) << "nothing from outside: " << policy;
}

TEST_F(ShareGuards, EachAnswersAsItShould) {
  startShare();
  const std::string notFoundBody = runCurl({linkOrigin(link_) + "/nichts"}).body;
  const std::string bigHeader = "X-Fill: " + std::string(9000, 'x');
  const GuardCase cases[] = {
      {"wrong token", [](auto& l, auto&) { return std::vector<std::string>{linkOrigin(l) + "/AAAAAAAAAAAAAAAAAAAAAA/"}; },
       404, [&](const CurlAnswer& a, auto&) { EXPECT_EQ(a.body, notFoundBody); }},
      {"unknown path under the token", [](auto& l, auto&) { return std::vector<std::string>{l + "x.wav"}; }, 404,
       [&](const CurlAnswer& a, auto&) { EXPECT_EQ(a.body, notFoundBody); }},
      {"path outside the files", [](auto& l, auto&) { return std::vector<std::string>{"--path-as-is", l + "../../etc/passwd"}; },
       404, nullptr},
      {"HEAD of a file", [](auto& l, auto&) { return std::vector<std::string>{"-I", l + "klingelton.mp3"}; }, 200,
       [](const CurlAnswer& a, ShareFixture& f) {
         EXPECT_EQ(a.headers.at("content-length"), "100000");
         EXPECT_EQ(f.downloads(), 0) << "HEAD is no download";
       }},
      {"prefetch of a file", [](auto& l, auto&) { return std::vector<std::string>{"-H", "Sec-Purpose: prefetch", l + "klingelton.mp3"}; },
       200, [](const CurlAnswer&, ShareFixture& f) { EXPECT_EQ(f.downloads(), 0) << "a prefetch is no download"; }},
      {"link preview", [](auto& l, auto&) { return std::vector<std::string>{"-A", "WhatsApp/2.23", l + "klingelton.m4r"}; },
       200, [](const CurlAnswer&, ShareFixture& f) { EXPECT_EQ(f.downloads(), 0) << "a preview is no download"; }},
      {"POST", [](auto& l, auto&) { return std::vector<std::string>{"-X", "POST", l}; }, 405,
       [](const CurlAnswer& a, auto&) { EXPECT_EQ(a.headers.at("allow"), "GET, HEAD"); }},
      {"PUT with a body", [](auto& l, auto&) { return std::vector<std::string>{"-X", "PUT", "--data", "x", l}; }, 405, nullptr},
      {"GET with a body", [](auto& l, auto&) { return std::vector<std::string>{"-X", "GET", "--data", "abc", l}; }, 413, nullptr},
      {"single range", [](auto& l, auto&) { return std::vector<std::string>{"-r", "10-19", l + "klingelton.mp3"}; }, 206,
       [](const CurlAnswer& a, ShareFixture& f) {
         EXPECT_EQ(a.headers.at("content-range"), "bytes 10-19/100000");
         EXPECT_EQ(a.body, f.mp3_.substr(10, 10));
         EXPECT_EQ(f.downloads(), 0) << "a part is no download";
       }},
      {"last bytes", [](auto& l, auto&) { return std::vector<std::string>{"-r", "-5", l + "klingelton.m4r"}; }, 206,
       [](const CurlAnswer& a, ShareFixture& f) { EXPECT_EQ(a.body, f.m4r_.substr(79995)); }},
      {"several ranges: the whole file", [](auto& l, auto&) { return std::vector<std::string>{"-r", "0-1,5-9", l + "klingelton.m4r"}; },
       200, [](const CurlAnswer& a, ShareFixture& f) { EXPECT_EQ(a.body, f.m4r_); }},
      {"range that cannot be read", [](auto& l, auto&) { return std::vector<std::string>{"-H", "Range: bytes=abc", l + "klingelton.mp3"}; },
       416, nullptr},
      {"empty suffix range", [](auto& l, auto&) { return std::vector<std::string>{"-H", "Range: bytes=-0", l + "klingelton.mp3"}; },
       416, nullptr},
      {"range past the end", [](auto& l, auto&) { return std::vector<std::string>{"-r", "100000-", l + "klingelton.mp3"}; },
       416, [](const CurlAnswer& a, auto&) { EXPECT_EQ(a.headers.at("content-range"), "bytes */100000"); }},
      {"wrong Host", [](auto& l, auto&) { return std::vector<std::string>{"-H", "Host: korvalin.example:80", l}; }, 421, nullptr},
      {"Host without port", [](auto& l, auto&) { return std::vector<std::string>{"-H", "Host: 127.0.0.1", l}; }, 421, nullptr},
      {"Expect: 100-continue", [](auto& l, auto&) { return std::vector<std::string>{"-H", "Expect: 100-continue", l}; }, 417,
       nullptr},
      {"malformed request line", [](auto& l, auto&) { return std::vector<std::string>{"-X", "GET X", l}; }, 400, nullptr},
      {"unknown method", [](auto& l, auto&) { return std::vector<std::string>{"-X", "BREW", l}; }, 400, nullptr},
      {"oversized header", [&](auto& l, auto&) { return std::vector<std::string>{"-H", bigHeader, l}; }, 431, nullptr},
      {"page escapes the caption", [](auto& l, auto&) { return std::vector<std::string>{l}; }, 200,
       [](const CurlAnswer& a, auto&) {
         EXPECT_NE(a.body.find("EG 1 &lt;Macht&gt; hoch &amp; &quot;die&quot; &#39;Tür&#39;"), std::string::npos);
         EXPECT_EQ(a.body.find("<Macht>"), std::string::npos);
         EXPECT_LE(a.body.size(), 10u * 1024u);
       }},
      {"whole file", [](auto& l, auto&) { return std::vector<std::string>{l + "klingelton.m4r"}; }, 200,
       [](const CurlAnswer& a, ShareFixture& f) {
         EXPECT_EQ(a.body, f.m4r_);
         EXPECT_EQ(a.headers.at("content-type"), "audio/mp4");
         EXPECT_EQ(a.headers.at("content-disposition"),
                   "attachment; filename=\"EG 1 _Macht_ hoch & _die_ 'Tuer'.m4r\"; "
                   "filename*=UTF-8''EG%201%20%3CMacht%3E%20hoch%20%26%20%22die%22%20%27T%C3%BCr%27.m4r");
         EXPECT_EQ(f.downloads(), 2) << "this one and the several ranges' whole file";
       }},
  };
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.name);
    const CurlAnswer answer = runCurl(c.request(link_, host_));
    EXPECT_EQ(answer.status, c.status);
    if (answer.status == 0) continue;
    expectSecurityHeaders(answer);
    if (c.check) c.check(answer, *this);
  }
  // None of these guesses came near the lockout, which needs 10.
  EXPECT_EQ(runCurl({link_}).status, 200);
}

TEST_F(ShareGuards, TenWrongTokensLockOut) {
  startShare();
  for (int i = 0; i < 10; ++i) {
    std::string guess = "AAAAAAAAAAAAAAAAAAAAA" + std::string(1, static_cast<char>('a' + i));
    EXPECT_EQ(runCurl({linkOrigin(link_) + "/" + guess + "/"}).status, 404) << i;
  }
  EXPECT_EQ(runCurl({link_}).status, 429) << "the right token too, for the rest of the share";
  EXPECT_EQ(runCurl({link_ + "klingelton.mp3"}).status, 429);
}

TEST_F(ShareGuards, OtherPathsDoNotLockOut) {
  startShare();
  for (int i = 0; i < 12; ++i) EXPECT_EQ(runCurl({linkOrigin(link_) + "/favicon.ico"}).status, 404);
  EXPECT_EQ(runCurl({link_}).status, 200);
}

// Clients that send half a request and wait hold neither the others (there
// are workers to spare) nor their workers beyond the read timeout.
TEST_F(ShareGuards, SlowClientBlocksNobody) {
  startShare();
  std::vector<int> slow;
  for (int i = 0; i < 4; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(share_->port());
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string half = "GET / HTTP/1.1\r\nHost: " + host_ + "\r\n";
    ASSERT_EQ(send(fd, half.data(), half.size(), 0), static_cast<ssize_t>(half.size()));
    slow.push_back(fd);
  }
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(runCurl({link_}).status, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3)) << "not held up by the slow ones";
  for (int fd : slow) {
    timeval wait{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    char buffer[256] = {};
    const ssize_t got = recv(fd, buffer, sizeof buffer - 1, 0);
    EXPECT_GT(got, 0) << "the slow client gets an answer within the timeout";
    EXPECT_TRUE(std::string_view(buffer).starts_with("HTTP/1.1 408")) << buffer;
    close(fd);
  }
}

TEST_F(ShareGuards, FiftyClientsAtOnce) {
  startShare();
  // One curl with 50 connections open at the same time.
  std::string command = "curl -s --no-progress-meter --max-time 60 --parallel --parallel-immediate --parallel-max 50";
  for (int i = 0; i < 50; ++i) command += " -o /dev/null -w '[%{http_code}]' '" + link_ + "klingelton.mp3'";
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  ASSERT_TRUE(pipe);
  std::string output;
  char buffer[256];
  while (std::size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  pclose(pipe);
  int ok = 0;
  for (std::size_t at = output.find("[200]"); at != std::string::npos; at = output.find("[200]", at + 1)) ++ok;
  EXPECT_EQ(ok, 50);
  EXPECT_EQ(downloads(), 50);
}

}  // namespace
}  // namespace korvalin::test
