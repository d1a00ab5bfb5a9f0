#include "send_command.h"

#include <signal.h>

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <string>

#include "export_command.h"
#include "ring_tone_files.h"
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
  setup.source = std::make_shared<RingToneSongSource>(catalogue, dataFile, request.settings, renderer);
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
