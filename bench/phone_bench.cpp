#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "phone/phone_page.h"
#include "phone/phone_share.h"
#include "phone/qr_code.h"
#include "export_command.h"
#include "ring_tone_files.h"
#include "song_lookup.h"
#include "songdata/catalogue.h"
#include "songdata/song_model.h"
#include "session/song_opening.h"

// Sending to a phone, side by side with its goals: the phone's page at most
// 10 KB; both files of a 30-second ring tone and the QR code ready within
// 0.8 s of the user's Strg+H; under "Weitere Lieder" a song not rendered
// before from the tap to the first byte of its download within 0.6 s.
namespace korvalin::bench {
namespace {

using Clock = std::chrono::steady_clock;

const cli::ExportSettings kOrgan{};  // Kirchenorgel, with accompaniment

// EG 46: its ring tone is the whole song, 29 seconds at its own speed.
constexpr int kThirtySecondSong = 46;

struct Bundled {
  Bundled() : catalogue(*readCatalogue(KORVALIN_BENCH_DATA_FILE)) {}
  Catalogue catalogue;
  SongRenderer renderer;
};

Bundled& bundled() {
  static Bundled b;
  return b;
}

void BM_Phone_PageBytes(benchmark::State& state) {
  const phone::SongPageContent song{"EG 316 Lobe den Herren, den mächtigen König der Ehren", "Kirchenorgel mit Streicher",
                                    29.6, "klingelton.mp3", "klingelton.m4r"};
  std::size_t largest = 0;
  for (auto _ : state)
    for (auto kind : {phone::PhoneKind::IPhone, phone::PhoneKind::Other})
      largest = std::max(largest, phone::songPage(song, kind, "AAAAAAAAAAAAAAAAAAAAAA").size());
  state.counters["page_bytes"] = static_cast<double>(largest);
  state.counters["goal_bytes"] = 10240;
}
BENCHMARK(BM_Phone_PageBytes);

// Strg+H to the QR code: both ring tones rendered and encoded, the link's code made.
void BM_Phone_SendReady(benchmark::State& state) {
  Bundled& b = bundled();
  const auto ref = cli::findSong(b.catalogue, Hymnal::Eg, {cli::SongArgument::Kind::Number, kThirtySecondSong});
  const auto read = readCatalogueSong(b.catalogue, KORVALIN_BENCH_DATA_FILE, Hymnal::Eg, ref->key);
  SongModel song;
  song.open(read.record, ref->caption);
  double seconds = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto files = cli::renderRingTones(song, cli::buildSettingsFor(song, kOrgan), kOrgan.art, b.renderer, ref->caption);
    auto qr = phone::encodeQr("http://192.168.178.20:40123/AAAAAAAAAAAAAAAAAAAAAA/");
    benchmark::DoNotOptimize(qr);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(elapsed);
    if (!files) state.SkipWithError("the ring tones were not built");
    else seconds = files->seconds;
  }
  state.counters["ring_tone_s"] = seconds;
  state.counters["goal_s"] = 0.8;
}
BENCHMARK(BM_Phone_SendReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Sends a GET from its own loopback address and waits for the first byte of
// the answer; the whole answer is read.
std::string get(std::uint16_t port, const std::string& host, const std::string& path, int sourceHost,
                double* firstByteSeconds = nullptr) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in source{};
  source.sin_family = AF_INET;
  source.sin_addr.s_addr = htonl(0x7F000000u | static_cast<std::uint32_t>(sourceHost));
  bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  const auto start = Clock::now();
  std::string answer;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string request = "GET " + path + " HTTP/1.1\r\nHost: " + host + "\r\n\r\n";
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    char buffer[65536];
    for (ssize_t got; (got = recv(fd, buffer, sizeof buffer, 0)) > 0;) {
      if (answer.empty() && firstByteSeconds)
        *firstByteSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      answer.append(buffer, static_cast<std::size_t>(got));
    }
  }
  close(fd);
  return answer;
}

// "Weitere Lieder": the tap on a song not rendered before (its page, rendered
// meanwhile) and the tap on its download, to the download's first byte.
void BM_Phone_MoreSongsTapToDownload(benchmark::State& state) {
  Bundled& b = bundled();
  phone::ShareSetup setup;
  setup.address = "127.0.0.1";
  setup.song = {"EG 1", 1, "mp3", "m4r"};
  setup.soundName = "Kirchenorgel";
  setup.directory = std::make_shared<const phone::SongDirectory>(b.catalogue);
  setup.source = std::make_shared<cli::RingToneSongSource>(b.catalogue, KORVALIN_BENCH_DATA_FILE, kOrgan, b.renderer);
  auto started = phone::PhoneShare::start(std::move(setup));
  auto& share = *std::get<std::unique_ptr<phone::PhoneShare>>(started);
  const std::string host = "127.0.0.1:" + std::to_string(share.port());
  const std::string base = share.link().substr(share.link().find('/', 7));
  const auto songs = phone::SongDirectory(b.catalogue).find("");
  std::size_t next = 0;
  for (auto _ : state) {
    const phone::SongEntry& song = songs[(next++ * 37) % songs.size()];  // never one of the last few
    const std::string id = phone::songId(song.hymnal, song.key);
    const auto start = Clock::now();
    const std::string page = get(share.port(), host, base + id, 2 + static_cast<int>(next % 250));
    const double pageSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    double firstByte = 0;
    const std::string file = get(share.port(), host, base + id + ".mp3", 2 + static_cast<int>(next % 250), &firstByte);
    state.SetIterationTime(pageSeconds + firstByte);
    if (!page.starts_with("HTTP/1.1 200") || !file.starts_with("HTTP/1.1 200"))
      state.SkipWithError("the chosen song was not offered");
  }
  state.counters["goal_s"] = 0.6;
}
BENCHMARK(BM_Phone_MoreSongsTapToDownload)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace korvalin::bench
