#include "export_command.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <string_view>
#include <system_error>

#include "audio/audio_export.h"
#include "midi/midi_builder.h"
#include "midi/preview_file.h"
#include "midi/saved_file.h"
#include "midi_file_name.h"
#include "session/messages.h"
#include "session/song_opening.h"
#include "session/song_settings.h"
#include "song_lookup.h"
#include "songdata/song_model.h"

namespace korvalin::cli {
namespace {

std::string_view hymnalName(Hymnal hymnal) { return hymnal == Hymnal::Eg ? "EG" : "KG"; }

std::string quoted(const std::filesystem::path& path) { return "„" + path.string() + "“"; }

// Messages on stderr; keeps them apart from the progress line, which is
// rewritten in place and only shown on a terminal.
class Reporter {
 public:
  Reporter(std::ostream& err, bool showProgress) : err_(err), showProgress_(showProgress) {}
  ~Reporter() { endProgressLine(); }

  void progress(std::size_t done, std::size_t total) {
    if (!showProgress_) return;
    err_ << "\rLied " << done << " von " << total << " exportiert" << std::flush;
    progressLineOpen_ = true;
  }

  std::ostream& message() {
    endProgressLine();
    return err_;
  }

 private:
  void endProgressLine() {
    if (progressLineOpen_) err_ << '\n';
    progressLineOpen_ = false;
  }

  std::ostream& err_;
  bool showProgress_;
  bool progressLineOpen_ = false;
};

// What every song of one export run shares.
struct ExportJob {
  const Catalogue& catalogue;
  const std::filesystem::path& dataFile;
  Hymnal hymnal;
  const ExportSettings& settings;
  bool nameSongInMessages;  // --all: say which song a message is about
  AudioFormat format;
  ExportLength length;
  const SongRenderer& renderer;
};


ExitCode exportSong(const ExportJob& job, const SongRef& song, const std::filesystem::path& target,
                    Reporter& reporter) {
  auto report = [&]() -> std::ostream& {
    std::ostream& err = reporter.message();
    if (job.nameSongInMessages) err << song.caption << ":\n";
    return err;
  };

  if (song.caption.empty()) {
    report() << "Der Eintrag mit dem Schlüssel " << song.key << " ist kein Lied.\n";
    return ExitCode::NoSuchSong;
  }
  const SongReadResult read = readCatalogueSong(job.catalogue, job.dataFile, job.hymnal, song.key);
  if (const auto message = songReadMessage(read.status)) {
    report() << message->text << '\n';
    return ExitCode::DataFile;
  }

  SongModel model;
  model.open(read.record, song.caption);
  if (isAudioFormat(job.format)) {
    const SongExportChoice choice{job.settings.art, job.format, job.length};
    switch (saveSongFile(model, buildSettingsFor(model, job.settings), choice, job.renderer, target)) {
      case SongFileResult::Written: return ExitCode::Ok;
      case SongFileResult::NotBuilt: report() << texts::kAudioNotBuilt << '\n'; return ExitCode::BuildFailed;
      case SongFileResult::WriteFailed: break;
    }
    report() << "Die Datei " << quoted(target) << " konnte nicht geschrieben werden.\n";
    return ExitCode::Failure;
  }
  auto image = zMidiDatenErmitteln(model, buildSettingsFor(model, job.settings), composeCopyright(song.caption),
                                   job.settings.art);
  if (!image || image->size() < kMinImageSize) {
    report() << texts::kMidiNotBuilt << '\n';
    return ExitCode::BuildFailed;
  }
  if (!saveMidiImage(target, *image)) {
    report() << "Die Datei " << quoted(target) << " konnte nicht geschrieben werden.\n";
    return ExitCode::Failure;
  }
  return ExitCode::Ok;
}

ExitCode exportOne(const ExportRequest& request, const ExportJob& job, const CliEnvironment& env,
                   Reporter& reporter) {
  const SongArgument& wanted = *request.song;
  auto song = findSong(job.catalogue, request.hymnal, wanted);
  if (!song) {
    reporter.message() << "Im " << hymnalName(request.hymnal) << " gibt es kein Lied mit "
                       << (wanted.kind == SongArgument::Kind::Key ? "dem Schlüssel " : "der Nummer ") << wanted.value
                       << ".\n";
    return ExitCode::NoSuchSong;
  }
  std::filesystem::path name = request.output ? *request.output
                                              : std::filesystem::path(songFileName(request.settings.art, song->caption, job.format));
  return exportSong(job, *song, env.currentDir / name, reporter);
}

// What one song of --all came to: its status and the messages it gave,
// kept until the songs before it are reported.
struct SongOutcome {
  ExitCode code = ExitCode::Ok;
  std::string messages;
};

// Every song, into the folder (made with its parents when missing); a song that cannot be opened or built is reported and skipped,
// and its status becomes the result. A file that cannot be written ends the run.
// The songs are independent, so every core exports one at a time; the
// outcomes are reported in list order, so messages and progress read as if
// the songs were exported one after the other.
ExitCode exportAll(const ExportRequest& request, const ExportJob& job, const CliEnvironment& env,
                   Reporter& reporter) {
  std::filesystem::path folder = env.currentDir / *request.outDir;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!std::filesystem::is_directory(folder, ec)) {
    reporter.message() << "Der Ordner " << quoted(folder) << " kann nicht angelegt werden.\n";
    return ExitCode::Failure;
  }
  const std::vector<SongRef> songs = allSongs(job.catalogue, request.hymnal);
  std::vector<std::optional<SongOutcome>> outcomes(songs.size());
  std::mutex mutex;
  std::condition_variable finished;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};

  auto work = [&] {
    for (std::size_t i = next++; i < songs.size() && !stop; i = next++) {
      std::ostringstream messages;
      Reporter songReporter(messages, false);
      std::filesystem::path target = folder / songFileName(request.settings.art, songs[i].caption, job.format);
      const ExitCode code = exportSong(job, songs[i], target, songReporter);
      const std::lock_guard lock(mutex);
      outcomes[i] = SongOutcome{code, messages.str()};
      finished.notify_all();
    }
  };
  const std::size_t cores = request.jobs ? static_cast<std::size_t>(*request.jobs) : std::thread::hardware_concurrency();
  const std::size_t workers = std::clamp<std::size_t>(cores, 1, std::max<std::size_t>(songs.size(), 1));
  std::vector<std::jthread> threads;  // joined on every way out
  for (std::size_t w = 0; w < workers; ++w) threads.emplace_back(work);

  // This thread only reports.
  ExitCode result = ExitCode::Ok;
  for (std::size_t i = 0; i < songs.size(); ++i) {
    std::unique_lock lock(mutex);
    finished.wait(lock, [&] { return outcomes[i].has_value(); });
    const SongOutcome outcome = *outcomes[i];
    lock.unlock();
    if (!outcome.messages.empty()) reporter.message() << outcome.messages;
    if (outcome.code == ExitCode::Failure) {
      stop = true;
      return outcome.code;
    }
    if (result == ExitCode::Ok) result = outcome.code;
    reporter.progress(i + 1, songs.size());
  }
  return result;
}

// --format, else the type -o's extension names, else MIDI.
AudioFormat exportFormat(const ExportRequest& request) {
  if (request.format) return *request.format;
  if (request.output) return formatFromExtension(*request.output).value_or(AudioFormat::Mid);
  return AudioFormat::Mid;
}

}  // namespace

BuildSettings buildSettingsFor(const SongModel& song, const ExportSettings& settings) {
  SongSettings asked = song.LiedEinstellungen;
  asked.Transponieren = static_cast<std::uint8_t>(settings.transposition + kNoTransposition);
  if (settings.speed) asked.Speed = static_cast<std::uint8_t>(*settings.speed);
  Sound sound;
  sound.MelodieInstr = static_cast<std::int16_t>(settings.melodyProgram);
  sound.AkkordInstr = static_cast<std::int16_t>(settings.accompanimentProgram);
  sound.AkkordVol = static_cast<std::int16_t>(settings.accompanimentVolume);
  return buildSettings(song, asked, sound);
}

ExitCode runExport(const ExportRequest& request, const Catalogue& catalogue, const std::filesystem::path& dataFile,
                   const CliEnvironment& env, std::ostream& err) {
  const SongRenderer renderer(env.soundFonts);
  if (isAudioFormat(exportFormat(request)) && !renderer.hasSoundFont()) {
    err << texts::kNoSoundFont << '\n';
    return ExitCode::NoSoundFont;
  }
  ExportJob job{catalogue, dataFile, request.hymnal, request.settings, request.all, exportFormat(request),
                request.length, renderer};
  Reporter reporter(err, request.all && env.stderrIsTerminal);
  return request.all ? exportAll(request, job, env, reporter) : exportOne(request, job, env, reporter);
}

}  // namespace korvalin::cli
