// The share's parts that need no network: token, texts for the web, the QR
// code, the default route and the page's choice by browser.
#include <gtest/gtest.h>

#include <set>

#include "phone/network_addresses.h"
#include "phone/phone_page.h"
#include "phone/qr_code.h"
#include "phone/render_cache.h"
#include "phone/share_token.h"
#include "phone/song_directory.h"
#include "phone/web_text.h"

namespace korvalin::phone {
namespace {

TEST(ShareToken, RandomBase64Url) {
  std::set<std::string> tokens;
  for (int i = 0; i < 200; ++i) {
    const std::string token = makeShareToken();
    EXPECT_TRUE(looksLikeToken(token)) << token;
    tokens.insert(token);
  }
  EXPECT_EQ(tokens.size(), 200u);
  // RFC 4648's test vectors, base64url without padding.
  EXPECT_EQ(base64Url("f"), "Zg");
  EXPECT_EQ(base64Url("fo"), "Zm8");
  EXPECT_EQ(base64Url("foo"), "Zm9v");
  EXPECT_EQ(base64Url("\xfb\xff"), "-_8");
  EXPECT_TRUE(sameToken("abc", "abc"));
  EXPECT_FALSE(sameToken("abc", "abd"));
  EXPECT_FALSE(sameToken("abc", "abcd"));
  EXPECT_FALSE(looksLikeToken("favicon.ico"));
}

TEST(WebText, EscapesAndNamesFiles) {
  EXPECT_EQ(htmlEscape("<a href=\"x\">&'"), "&lt;a href=&quot;x&quot;&gt;&amp;&#39;");
  const struct {
    const char* name;
    const char* ascii;
  } cases[] = {
      {"GL 380 Großer Gott.mp3", "GL 380 Grosser Gott.mp3"},
      {"Ärger über Öl.m4r", "Aerger ueber Oel.m4r"},
      {"a\"b\\c/d:e*f?g<h>i|j\r\n.mp3", "a_b_c_d_e_f_g_h_i_j__.mp3"},
      {"Noël 🎵.mp3", "No_l _.mp3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(asciiFileName(c.name), c.ascii);
  }
  EXPECT_EQ(attachmentDisposition("Tür.mp3"), "attachment; filename=\"Tuer.mp3\"; filename*=UTF-8''T%C3%BCr.mp3");
}

TEST(QrCode, QuietZoneAndHalfBlocks) {
  const auto qr = encodeQr("http://192.0.2.10:40000/AAAAAAAAAAAAAAAAAAAAAA/");
  ASSERT_TRUE(qr);
  EXPECT_EQ((qr->size() - 2 * kQuietZone - 21) % 4, 0) << "a QR version's size";
  for (int i = 0; i < qr->size(); ++i)
    for (int q = 0; q < kQuietZone; ++q) {
      EXPECT_FALSE(qr->dark(i, q));
      EXPECT_FALSE(qr->dark(q, i));
      EXPECT_FALSE(qr->dark(i, qr->size() - 1 - q));
      EXPECT_FALSE(qr->dark(qr->size() - 1 - q, i));
    }
  // The finder pattern's dark corner.
  EXPECT_TRUE(qr->dark(kQuietZone, kQuietZone));
  const std::string text = renderHalfBlocks(*qr);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), (qr->size() + 1) / 2);
  EXPECT_TRUE(text.starts_with("████")) << "the quiet zone is drawn light";
}

TEST(NetworkAddresses, DefaultRouteFirst) {
  const std::string route =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
      "eth0\t0002A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
      "wlan0\t00000000\t0102A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0\n";
  EXPECT_EQ(defaultRouteInterfaces(route), std::vector<std::string>{"wlan0"});
  const auto ordered = orderByDefaultRoute(
      {{"192.168.2.5", "eth0", false}, {"10.0.0.7", "docker0", false}, {"192.168.1.20", "wlan0", false}}, {"wlan0"});
  ASSERT_EQ(ordered.size(), 3u);
  EXPECT_EQ(ordered[0], (NetworkAddress{"192.168.1.20", "wlan0", true}));
  EXPECT_EQ(ordered[1].address, "192.168.2.5");
  EXPECT_EQ(ordered[2].address, "10.0.0.7");
  for (const auto& a : machineAddresses()) EXPECT_NE(a.address, "127.0.0.1") << "no loopback unless asked";
}

TEST(PhonePage, PrimaryButtonByBrowser) {
  const struct {
    const char* agent;
    PhoneKind kind;
  } cases[] = {
      {"Mozilla/5.0 (iPhone; CPU iPhone OS 18_5 like Mac OS X) AppleWebKit/605.1.15", PhoneKind::IPhone},
      {"Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X)", PhoneKind::IPhone},
      {"Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/126.0 Mobile", PhoneKind::Other},
      {"", PhoneKind::Other},
  };
  const SongPageContent song{"EG 316 Lobe den Herren", "Kirchenorgel", 25.4, "klingelton.mp3", "klingelton.m4r"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.agent);
    EXPECT_EQ(phoneKindFromUserAgent(c.agent), c.kind);
    const std::string html = songPage(song, c.kind, "NONCE");
    const std::size_t m4r = html.find("Als iPhone-Klingelton laden (M4R)");
    const std::size_t mp3 = html.find("Als Klingelton laden (MP3)");
    ASSERT_NE(m4r, std::string::npos);
    ASSERT_NE(mp3, std::string::npos);
    EXPECT_EQ(m4r < mp3, c.kind == PhoneKind::IPhone) << "the primary button comes first";
    EXPECT_NE(html.find("Länge: 25 Sekunden"), std::string::npos);
    EXPECT_LE(html.size(), 10u * 1024u);
  }
  EXPECT_EQ(lengthText(65), "1:05 Minuten");
}

TEST(SongId, ReadsOnlyWhatItWrites) {
  EXPECT_EQ(songId(Hymnal::Kg, 12), "gl12");
  EXPECT_EQ(parseSongId("eg316"), (std::pair{Hymnal::Eg, 316}));
  for (const char* bad : {"eg", "eg0", "eg012", "xx1", "eg1a", "eg-1", "eg9999999"}) EXPECT_FALSE(parseSongId(bad)) << bad;
}

// Counts renders; each takes a little while.
class CountingSource final : public SongFileSource {
 public:
  std::optional<SongFiles> render(Hymnal, std::int32_t key) override {
    ++renders;
    return SongFiles{"Lied " + std::to_string(key), 30, "mp3", "m4r"};
  }
  int renders = 0;
};

TEST(RenderCache, KeepsFewLimitsClients) {
  auto source = std::make_shared<CountingSource>();
  RenderCache cache(source);
  auto t = RenderCache::Clock::now();
  using std::chrono::milliseconds;
  EXPECT_EQ(cache.get(Hymnal::Eg, 1, "a", t).status, RenderCache::Status::Ready);
  EXPECT_EQ(cache.get(Hymnal::Eg, 2, "a", t + milliseconds(300)).status, RenderCache::Status::TooSoon);
  EXPECT_EQ(cache.get(Hymnal::Eg, 2, "b", t + milliseconds(300)).status, RenderCache::Status::Ready) << "another client";
  EXPECT_EQ(cache.get(Hymnal::Eg, 1, "a", t + milliseconds(400)).status, RenderCache::Status::Ready) << "kept: no render";
  EXPECT_EQ(source->renders, 2);
  for (int key = 3; key <= 6; ++key)
    EXPECT_EQ(cache.get(Hymnal::Eg, key, "a", t + std::chrono::seconds(key)).status, RenderCache::Status::Ready);
  EXPECT_FALSE(cache.kept(Hymnal::Eg, 1)) << "only the last " << RenderCache::kKept << " are kept";
  EXPECT_TRUE(cache.kept(Hymnal::Eg, 6));
}

}  // namespace
}  // namespace korvalin::phone
