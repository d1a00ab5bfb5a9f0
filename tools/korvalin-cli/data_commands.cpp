#include "data_commands.h"

#include <algorithm>
#include <filesystem>
#include <variant>

#include "songdata/file_io.h"
#include "songdata/data_file_writer.h"
#include "songsource/abc_reader.h"
#include "songsource/catalogue_builder.h"
#include "songsource/song_builder.h"

namespace korvalin::cli {
namespace {

namespace fs = std::filesystem;

void report(std::ostream& err, const fs::path& file, const abc::AbcError& error) {
  err << file.string();
  if (error.where.line > 0) err << ':' << error.where.line << ':' << error.where.column;
  err << ": " << error.message << '\n';
}

// Reads one source file into a song; reports and returns nothing on failure.
std::optional<abc::SongSource> readSong(const fs::path& file, std::ostream& err) {
  const auto text = readWholeFile(file);
  if (!text) {
    err << file.string() << ": Die Datei kann nicht gelesen werden.\n";
    return std::nullopt;
  }
  auto tune = abc::readAbc(*text);
  if (const auto* error = std::get_if<abc::AbcError>(&tune)) {
    report(err, file, *error);
    return std::nullopt;
  }
  auto record = abc::buildSongRecord(std::get<abc::Tune>(tune));
  if (const auto* error = std::get_if<abc::AbcError>(&record)) {
    report(err, file, *error);
    return std::nullopt;
  }
  return abc::SongSource{file, std::get<abc::Tune>(std::move(tune)), std::get<SongRecord>(std::move(record))};
}

void printVoice(std::ostream& out, const char* name, const std::vector<NotenEintrag>& events) {
  out << name << " (" << events.size() << " Ereignisse, 0 und " << events.size() - 1 << " stumm):\n";
  for (std::size_t i = 0; i < events.size(); ++i) {
    const auto& e = events[i];
    out << "  " << i << ": NotenID " << e.NotenID << ", Wert " << e.Wert;
    if (e.Atempause) out << ", Atempause";
    if (e.Haltebogen) out << ", Haltebogen " << e.Haltebogen;
    out << '\n';
  }
}

// The notes as written, repeats played out, with their place in the bar and
// the chord sounding at their start: what the checks of the song sources read.
void printWrittenNotes(std::ostream& out, const abc::Tune& tune) {
  out << "Noten (Zeit und Länge in Sechzehnteln, Takt wie geschrieben, 0 der Auftakt):\n";
  std::int64_t time = 0;
  std::size_t chord = 0;
  for (const auto& note : tune.notes) {
    while (chord + 1 < tune.chords.size() && tune.chords[chord + 1].time <= time) ++chord;
    out << "  Zeit " << time << ", Länge " << note.length << ", ";
    if (note.rest) out << "Pause";
    else out << "NotenID " << note.pitch;
    out << ", Takt " << note.bar << ", Stelle " << note.barPosition << ", Taktart ";
    if (note.meterNumerator) out << note.meterNumerator << '/' << note.meterDenominator;
    else out << "frei";
    if (chord < tune.chords.size() && tune.chords[chord].time <= time && tune.chords[chord].chord)
      out << ", Akkord " << *tune.chords[chord].chord;
    if (note.tieToNext) out << ", Haltebogen";
    if (note.slurred) out << ", Bogen";
    if (note.breath) out << ", Atempause";
    if (note.lineEnd) out << ", Zeilenende";
    out << ", Zeile " << note.where.line << '\n';
    time += note.length;
  }
}

int checkSong(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const CliEnvironment& env) {
  if (args.size() != 2) {
    err << "Aufruf: korvalin-cli check-song DATEI.abc\n";
    return static_cast<int>(ExitCode::BadUsage);
  }
  const auto song = readSong(env.currentDir / args[1], err);
  if (!song) return static_cast<int>(ExitCode::Failure);
  for (const auto& number : song->tune.numbers) {
    out << abc::egLabel(number.eg) << "  " << number.title;
    if (number.gl) out << "  (" << abc::glLabel(*number.gl) << ")";
    out << '\n';
  }
  out << "Tempo " << song->record.head.Speed << ", Atempause " << song->record.head.Atempause << '\n';
  printVoice(out, "Melodie", song->record.melodie);
  printVoice(out, "Begleitung", song->record.begleitung);
  printWrittenNotes(out, song->tune);
  return static_cast<int>(ExitCode::Ok);
}

constexpr const char* kBuildUsage =
    "Aufruf: korvalin-cli build-data --songs ORDNER --hilfe HILFE.rtf --info INFO.rtf -o Korvalin.dat\n";

int buildData(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const CliEnvironment& env) {
  std::optional<fs::path> songsDir, helpFile, infoFile, output;
  for (std::size_t i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) {
      err << kBuildUsage;
      return static_cast<int>(ExitCode::BadUsage);
    }
    const fs::path value = env.currentDir / args[i + 1];
    if (args[i] == "--songs") songsDir = value;
    else if (args[i] == "--hilfe") helpFile = value;
    else if (args[i] == "--info") infoFile = value;
    else if (args[i] == "-o") output = value;
    else {
      err << "Unbekannte Option: " << args[i] << '\n' << kBuildUsage;
      return static_cast<int>(ExitCode::BadUsage);
    }
  }
  if (!songsDir || !helpFile || !infoFile || !output) {
    err << kBuildUsage;
    return static_cast<int>(ExitCode::BadUsage);
  }

  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(*songsDir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".abc") files.push_back(entry.path());
  if (ec) {
    err << songsDir->string() << ": Der Ordner kann nicht gelesen werden.\n";
    return static_cast<int>(ExitCode::Failure);
  }
  std::sort(files.begin(), files.end());

  // Every file is read, so that one run shows all errors.
  std::vector<abc::SongSource> songs;
  bool failed = false;
  for (const auto& file : files) {
    if (auto song = readSong(file, err)) songs.push_back(std::move(*song));
    else failed = true;
  }
  if (failed) return static_cast<int>(ExitCode::Failure);

  auto catalogue = abc::buildCatalogue(songs);
  if (const auto* error = std::get_if<abc::CatalogueError>(&catalogue)) {
    report(err, error->file.empty() ? *songsDir : error->file, error->error);
    return static_cast<int>(ExitCode::Failure);
  }
  auto& content = std::get<DataFileContent>(catalogue);
  const auto help = readWholeFile(*helpFile);
  const auto info = readWholeFile(*infoFile);
  if (!help || !info) {
    err << (help ? *infoFile : *helpFile).string() << ": Die Datei kann nicht gelesen werden.\n";
    return static_cast<int>(ExitCode::Failure);
  }
  content.hilfeText = *help;
  content.infoText = *info;
  std::string error;
  if (!writeDataFile(*output, content, &error)) {
    err << output->string() << ": " << error << '\n';
    return static_cast<int>(ExitCode::Failure);
  }
  out << output->string() << ": " << content.egSongs.size() << " Lieder im Evangelischen Gesangbuch, "
      << content.kgSongs.size() << " im Gotteslob\n";
  return static_cast<int>(ExitCode::Ok);
}

}  // namespace

std::optional<int> runDataCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                                  const CliEnvironment& env) {
  if (args.empty()) return std::nullopt;
  if (args[0] == "build-data") return buildData(args, out, err, env);
  if (args[0] == "check-song") return checkSong(args, out, err, env);
  return std::nullopt;
}

}  // namespace korvalin::cli
