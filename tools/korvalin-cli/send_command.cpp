#include "send_command.h"

#include <signal.h>

#include <chrono>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <string>

#include "audio/audio_encoder.h"
#include "audio/audio_export.h"
#include "export_command.h"
#include "phone/network_addresses.h"
#include "phone/phone_share.h"
#include "phone/phone_texts.h"
#include "session/messages.h"
#include "session/song_opening.h"
#include "song_lookup.h"
#include "songdata/caption.h"
#include "songdata/song_model.h"
#include "sounds/instrument_table.h"

namespace korvalin::cli {
namespace {

// Both ring tones of a song from one rendering, tagged as an export tags them,
// so that each file holds the bytes `export --format mp3|m4r` writes.
std::optional<phone::SongFiles> renderRingTones(const SongModel& song, const BuildSettings& settings, MidiArt art,
                                                const SongRenderer& renderer, const std::string& caption) {
  const auto audio = renderSongAudio(song, settings, art, ExportLength::RingTone, renderer);
  if (!audio) return std::nullopt;
  const AudioTags tags{.title = captionWithSingleBlanks(song.LiedBezeichnung), .creationTime = std::time(nullptr)};
  auto mp3 = encodeAudio(*audio, AudioFormat::Mp3, tags);
  auto m4r = encodeAudio(*audio, AudioFormat::M4r, tags);
  if (!mp3 || !m4r) return std::nullopt;
  return phone::SongFiles{caption, audio->seconds(), std::move(*mp3), std::move(*m4r)};
}

// "Weitere Lieder": the chosen song with the same sound, transposition 0 and its own speed.
class CatalogueSongSource final : public phone::SongFileSource {
 public:
  CatalogueSongSource(const Catalogue& catalogue, std::filesystem::path dataFile, ExportSettings settings,
                      const SongRenderer& renderer)
      : catalogue_(catalogue), dataFile_(std::move(dataFile)), settings_(settings), renderer_(renderer) {
    settings_.transposition = 0;
    settings_.speed.reset();
  }

  std::optional<phone::SongFiles> render(Hymnal hymnal, std::int32_t key) override {
    const auto song = findSong(catalogue_, hymnal, SongArgument{SongArgument::Kind::Key, key});
    if (!song) return std::nullopt;
    const SongReadResult read = readCatalogueSong(catalogue_, dataFile_, hymnal, song->key);
    if (songReadMessage(read.status)) return std::nullopt;
    SongModel model;
    model.open(read.record, song->caption);
    return renderRingTones(model, buildSettingsFor(model, settings_), settings_.art, renderer_,
                           captionWithSingleBlanks(song->caption));
  }

 private:
  const Catalogue& catalogue_;
  std::filesystem::path dataFile_;
  ExportSettings settings_;
  const SongRenderer& renderer_;
};

std::string soundName(const ExportSettings& settings) {
  const std::string melody = bareInstrumentName(settings.melodyProgram);
  if (settings.art == MidiArt::Monophon || settings.accompanimentProgram == settings.melodyProgram) return melody;
  return melody + " mit " + bareInstrumentName(settings.accompanimentProgram);
}

// The events of the server's threads, for this thread to print.
class EventQueue {
 public:
  void push(const phone::ShareEvent& event) {
    const std::lock_guard lock(mutex_);
    events_.push_back(event);
  }
  std::deque<phone::ShareEvent> take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(events_, {});
  }

 private:
  std::mutex mutex_;
  std::deque<phone::ShareEvent> events_;
};

// SIGINT and SIGTERM are blocked while the share runs, in this thread and in
// the server's threads it starts, and taken here with sigtimedwait: no
// handler runs at an arbitrary moment, and the share ends in order.
class EndSignals {
 public:
  EndSignals() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &set_, &previous_);
  }
  ~EndSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

  bool arrivedWithin(std::chrono::milliseconds wait) const {
    timespec timeout{0, static_cast<long>(std::chrono::nanoseconds(wait).count())};
    return sigtimedwait(&set_, nullptr, &timeout) > 0;
  }

 private:
  sigset_t set_{};
  sigset_t previous_{};
};

}  // namespace

ExitCode runSend(const SendRequest& request, const Catalogue& catalogue, const std::filesystem::path& dataFile,
                 const CliEnvironment& env, std::ostream& out, std::ostream& err) {
  const SongRenderer renderer(env.soundFonts);
  if (!renderer.hasSoundFont()) {
    err << texts::kNoSoundFont << '\n';
    return ExitCode::NoSoundFont;
  }
  const auto song = findSong(catalogue, request.hymnal, request.song);
  if (!song) {
    err << "Im " << (request.hymnal == Hymnal::Eg ? "EG" : "KG") << " gibt es kein Lied mit "
        << (request.song.kind == SongArgument::Kind::Key ? "dem Schlüssel " : "der Nummer ") << request.song.value
        << ".\n";
    return ExitCode::NoSuchSong;
  }
  const SongReadResult read = readCatalogueSong(catalogue, dataFile, request.hymnal, song->key);
  if (const auto message = songReadMessage(read.status)) {
    err << message->text << '\n';
    return ExitCode::DataFile;
  }

  std::string address;
  if (request.address) {
    address = *request.address;
  } else {
    const auto addresses = phone::machineAddresses();
    if (addresses.empty()) {
      err << phone::texts::kNoNetwork << '\n';
      return ExitCode::NoNetwork;
    }
    address = addresses.front().address;
  }

  SongModel model;
  model.open(read.record, song->caption);
  auto files = renderRingTones(model, buildSettingsFor(model, request.settings), request.settings.art, renderer,
                               captionWithSingleBlanks(song->caption));
  if (!files) {
    err << texts::kAudioNotBuilt << '\n';
    return ExitCode::BuildFailed;
  }

  EventQueue events;
  const EndSignals signals;  // before the server's threads start, so that they inherit the mask
  phone::ShareSetup setup;
  setup.address = address;
  setup.port = static_cast<std::uint16_t>(request.port.value_or(0));
  setup.lifetime = std::chrono::minutes(request.minutes);
  setup.song = std::move(*files);
  setup.soundName = soundName(request.settings);
  setup.directory = std::make_shared<const phone::SongDirectory>(catalogue);
  setup.source = std::make_shared<CatalogueSongSource>(catalogue, dataFile, request.settings, renderer);
  setup.onEvent = [&events](const phone::ShareEvent& event) { events.push(event); };
  const std::string caption = setup.song.caption;

  auto started = phone::PhoneShare::start(std::move(setup));
  if (auto* message = std::get_if<std::string>(&started)) {
    err << *message << '\n';
    return ExitCode::NoNetwork;
  }
  auto& share = *std::get<std::unique_ptr<phone::PhoneShare>>(started);
  out << caption << "\n\n"
      << phone::renderHalfBlocks(share.qrCode(), env.stdoutIsTerminal) << '\n'
      << phone::texts::kScanHint << '\n'
      << "Link: " << share.link() << '\n'
      << "Der Link gilt " << request.minutes << (request.minutes == 1 ? " Minute" : " Minuten")
      << "; Strg+C beendet ihn früher.\n"
      << std::flush;

  std::set<phone::RingToneType> fetched;
  bool ended = false;
  while (!ended) {
    const bool signalled = signals.arrivedWithin(std::chrono::milliseconds(200));
    for (const auto& event : events.take()) {
      out << phone::eventText(event) << '\n';
      if (event.kind == phone::ShareEvent::Kind::FileDownloaded && event.sharedSong) fetched.insert(event.type);
      if (event.kind == phone::ShareEvent::Kind::Ended) ended = true;
    }
    out << std::flush;
    if (!ended && (signalled || fetched.size() == 2)) {
      share.end();
      for (const auto& event : events.take()) out << phone::eventText(event) << '\n';
      ended = true;
    }
  }
  out << std::flush;
  return ExitCode::Ok;
}

}  // namespace korvalin::cli
