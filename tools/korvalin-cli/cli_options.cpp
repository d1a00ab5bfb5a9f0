#include "cli_options.h"

#include <charconv>
#include <string_view>

#include "search/song_search.h"
#include "songdata/song_model.h"

namespace korvalin::cli {
namespace {

// A whole decimal number with an optional sign; nothing else may follow.
std::optional<std::int64_t> parseInteger(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return std::nullopt;
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> parseInRange(std::string_view text, int min, int max) {
  auto value = parseInteger(text);
  if (!value || *value < min || *value > max) return std::nullopt;
  return static_cast<int>(*value);
}

std::optional<Hymnal> parseHymnal(std::string_view text) {
  if (text == "eg" || text == "EG") return Hymnal::Eg;
  if (text == "kg" || text == "KG") return Hymnal::Kg;
  return std::nullopt;
}

std::optional<SongArgument> parseSong(std::string_view text) {
  constexpr std::string_view kKeyPrefix = "key:";
  SongArgument song;
  if (text.starts_with(kKeyPrefix)) {
    song.kind = SongArgument::Kind::Key;
    text.remove_prefix(kKeyPrefix.size());
  }
  // Digits only: no sign, no blanks.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  auto value = parseInteger(text);
  if (!value) return std::nullopt;
  song.value = *value;
  return song;
}

// "MELODY,ACCOMPANIMENT,VOLUME", each 0 to 127.
bool parseSound(std::string_view text, ExportSettings& settings) {
  int values[3] = {};
  for (int i = 0; i < 3; ++i) {
    std::size_t comma = text.find(',');
    bool last = i == 2;
    if (last != (comma == std::string_view::npos)) return false;
    auto value = parseInRange(text.substr(0, comma), 0, 127);
    if (!value) return false;
    values[i] = *value;
    if (!last) text.remove_prefix(comma + 1);
  }
  settings.melodyProgram = values[0];
  settings.accompanimentProgram = values[1];
  settings.accompanimentVolume = values[2];
  return true;
}

// Walks the arguments; an option's value may follow as the next argument or after "=".
class ArgumentCursor {
 public:
  explicit ArgumentCursor(const std::vector<std::string>& args) : args_(args) {}

  bool atEnd() const { return pos_ >= args_.size(); }
  const std::string& current() const { return args_[pos_]; }
  void advance() { ++pos_; }

  // The option name of the current argument, without an "=value" part.
  std::string_view optionName() const {
    std::string_view arg = current();
    if (arg.starts_with("--")) return arg.substr(0, arg.find('='));
    return arg;
  }

  // Takes the value of the current option and moves past it.
  std::optional<std::string> takeValue() {
    std::string_view arg = current();
    std::size_t eq = arg.starts_with("--") ? arg.find('=') : std::string_view::npos;
    advance();
    if (eq != std::string_view::npos) return std::string(arg.substr(eq + 1));
    if (atEnd()) return std::nullopt;
    std::string value = current();
    advance();
    return value;
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t pos_ = 0;
};

bool isOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

std::string missingValue(std::string_view option) {
  return "Zur Option " + std::string(option) + " fehlt der Wert.";
}

std::string invalidValue(std::string_view option, std::string_view value, std::string_view allowed) {
  return "Ungültiger Wert für " + std::string(option) + ": \"" + std::string(value) + "\" (" +
         std::string(allowed) + ").";
}

// Handles the options that every command takes; true when the argument was one of them.
bool takeCommonOption(ArgumentCursor& cursor, CliRequest& request, bool& help, std::string& error) {
  std::string_view name = cursor.optionName();
  if (name == "--help" || name == "-h") {
    help = true;
    cursor.advance();
    return true;
  }
  if (name == "--data") {
    auto value = cursor.takeValue();
    if (!value || value->empty()) error = missingValue(name);
    else request.dataFile = *value;
    return true;
  }
  return false;
}

std::string parseListArguments(ArgumentCursor& cursor, CliRequest& request, bool& help, ListRequest& list) {
  std::string error;
  while (!cursor.atEnd() && error.empty()) {
    if (takeCommonOption(cursor, request, help, error)) continue;
    std::string_view name = cursor.optionName();
    if (name == "--sort") {
      auto value = cursor.takeValue();
      if (!value) return missingValue(name);
      if (*value == "number") list.order = SortOrder::ByNumber;
      else if (*value == "title") list.order = SortOrder::Alphabetical;
      else return invalidValue(name, *value, "number oder title");
    } else if (isOption(name)) {
      return "Unbekannte Option für list: " + cursor.current();
    } else {
      return "Überzähliges Argument: " + cursor.current();
    }
  }
  return error;
}

std::string parseExportOption(ArgumentCursor& cursor, ExportRequest& request) {
  std::string name(cursor.optionName());
  if (name == "--all") {
    if (cursor.current() != name) return "Die Option --all hat keinen Wert.";
    request.all = true;
    cursor.advance();
    return {};
  }
  bool known = name == "--mode" || name == "--sound" || name == "--transpose" || name == "--speed" ||
               name == "-o" || name == "--out-dir" || name == "--format" || name == "--length" || name == "--jobs";
  if (!known) return "Unbekannte Option für export: " + cursor.current();
  auto value = cursor.takeValue();
  if (!value) return missingValue(name);

  ExportSettings& settings = request.settings;
  if (name == "--mode") {
    if (*value == "poly") settings.art = MidiArt::Polyphon;
    else if (*value == "mono") settings.art = MidiArt::Monophon;
    else return invalidValue(name, *value, "poly oder mono");
  } else if (name == "--sound") {
    if (!parseSound(*value, settings))
      return invalidValue(name, *value, "MELODIE,BEGLEITUNG,LAUTSTÄRKE, je 0 bis 127");
  } else if (name == "--transpose") {
    auto n = parseInRange(*value, kTransposeMin, kTransposeMax);
    if (!n) return invalidValue(name, *value, "-11 bis 11");
    settings.transposition = *n;
  } else if (name == "--speed") {
    auto n = parseInRange(*value, kSpeedMin, kSpeedMax);
    if (!n) return invalidValue(name, *value, "50 bis 170");
    settings.speed = *n;
  } else if (name == "--format") {
    request.format = formatFromName(*value);
    if (!request.format) return invalidValue(name, *value, "mid, mp3, ogg, opus, m4r, wav oder flac");
  } else if (name == "--jobs") {
    auto n = parseInRange(*value, 1, 256);
    if (!n) return invalidValue(name, *value, "1 bis 256");
    request.jobs = *n;
  } else if (name == "--length") {
    if (*value == "ringtone") request.length = ExportLength::RingTone;
    else if (*value == "full") request.length = ExportLength::WholeSong;
    else return invalidValue(name, *value, "ringtone oder full");
  } else if (value->empty()) {
    return missingValue(name);
  } else if (name == "-o") {
    request.output = *value;
  } else {
    request.outDir = *value;
  }
  return {};
}

std::string checkExportRequest(const ExportRequest& request) {
  if (request.all) {
    if (request.song) return "Mit --all wird kein einzelnes Lied angegeben.";
    if (!request.outDir) return "Mit --all ist --out-dir ORDNER nötig.";
    if (request.output) return "Die Option -o gilt nicht zusammen mit --all.";
  } else if (request.jobs) {
    return "Die Option --jobs gilt nur zusammen mit --all.";
  } else {
    if (!request.song) return "Es fehlt das Lied (Liednummer oder key:K).";
    if (request.outDir) return "Die Option --out-dir gilt nur zusammen mit --all.";
  }
  return {};
}

std::string parseExportArguments(ArgumentCursor& cursor, CliRequest& request, bool& help, ExportRequest& exp) {
  std::string error;
  while (!cursor.atEnd() && error.empty()) {
    if (takeCommonOption(cursor, request, help, error)) continue;
    if (isOption(cursor.current())) {
      error = parseExportOption(cursor, exp);
    } else if (exp.song) {
      error = "Überzähliges Argument: " + cursor.current();
    } else if (auto song = parseSong(cursor.current())) {
      exp.song = song;
      cursor.advance();
    } else {
      error = "Ungültige Liedangabe: \"" + cursor.current() + "\" (Liednummer wie 362 oder key:K).";
    }
  }
  if (error.empty() && !help) error = checkExportRequest(exp);
  return error;
}

// send eg|kg LIED: the sound options of export, and where and how long to offer it.
std::string parseSendArguments(ArgumentCursor& cursor, CliRequest& request, bool& help, SendRequest& send) {
  std::optional<SongArgument> song;
  std::string error;
  while (!cursor.atEnd() && error.empty()) {
    if (takeCommonOption(cursor, request, help, error)) continue;
    const std::string name(cursor.optionName());
    if (name == "--mode" || name == "--sound" || name == "--transpose" || name == "--speed") {
      ExportRequest sound;
      sound.settings = send.settings;
      error = parseExportOption(cursor, sound);
      send.settings = sound.settings;
    } else if (name == "--address" || name == "--port" || name == "--minutes") {
      auto value = cursor.takeValue();
      if (!value || value->empty()) return missingValue(name);
      if (name == "--address") {
        send.address = *value;
      } else if (name == "--port") {
        send.port = parseInRange(*value, 1024, 65535);
        if (!send.port) return invalidValue(name, *value, "1024 bis 65535");
      } else {
        auto minutes = parseInRange(*value, 1, 60);
        if (!minutes) return invalidValue(name, *value, "1 bis 60");
        send.minutes = *minutes;
      }
    } else if (isOption(name)) {
      return "Unbekannte Option für send: " + cursor.current();
    } else if (song) {
      return "Überzähliges Argument: " + cursor.current();
    } else if (auto parsed = parseSong(cursor.current())) {
      song = parsed;
      cursor.advance();
    } else {
      return "Ungültige Liedangabe: \"" + cursor.current() + "\" (Liednummer wie 362 oder key:K).";
    }
  }
  if (error.empty() && !help && !song) error = "Es fehlt das Lied (Liednummer oder key:K).";
  if (song) send.song = *song;
  return error;
}

// find WÖRTER... [--hymnal eg|kg]: every other argument is a word.
std::string parseFindArguments(ArgumentCursor& cursor, CliRequest& request, bool& help, FindRequest& find) {
  std::string error;
  while (!cursor.atEnd() && error.empty()) {
    if (takeCommonOption(cursor, request, help, error)) continue;
    std::string_view name = cursor.optionName();
    if (name == "--hymnal") {
      auto value = cursor.takeValue();
      if (!value) return missingValue(name);
      find.hymnal = parseHymnal(*value);
      if (!find.hymnal) return invalidValue(name, *value, "eg oder kg");
    } else if (isOption(name)) {
      return "Unbekannte Option für find: " + cursor.current();
    } else {
      if (!find.words.empty()) find.words += ' ';
      find.words += cursor.current();
      cursor.advance();
    }
  }
  if (error.empty() && !help && SearchQuery(find.words).empty())
    error = "Es fehlen die Suchwörter (Nummer oder Wörter des Liedanfangs).";
  return error;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& args) {
  ArgumentCursor cursor(args);
  CliRequest request;
  bool help = false;
  std::string error;

  while (!cursor.atEnd() && error.empty() && isOption(cursor.current())) {
    if (!takeCommonOption(cursor, request, help, error)) error = "Unbekannte Option: " + cursor.current();
  }
  if (help) return {CliRequest{request.dataFile, HelpRequest{}}, {}};
  if (!error.empty()) return {std::nullopt, error};
  if (cursor.atEnd()) return {std::nullopt, "Es fehlt der Befehl (list, find, export oder send)."};

  std::string command = cursor.current();
  cursor.advance();
  if (command == "find") {
    FindRequest find;
    error = parseFindArguments(cursor, request, help, find);
    request.command = find;
    if (help) return {CliRequest{request.dataFile, HelpRequest{}}, {}};
    if (!error.empty()) return {std::nullopt, error};
    return {request, {}};
  }
  if (command != "list" && command != "export" && command != "send")
    return {std::nullopt, "Unbekannter Befehl: " + command};
  if (cursor.atEnd() || isOption(cursor.current()))
    return {std::nullopt, "Es fehlt das Gesangbuch (eg oder kg)."};
  auto hymnal = parseHymnal(cursor.current());
  if (!hymnal) return {std::nullopt, "Unbekanntes Gesangbuch: " + cursor.current() + " (eg oder kg)."};
  cursor.advance();

  if (command == "list") {
    ListRequest list{*hymnal, SortOrder::ByNumber};
    error = parseListArguments(cursor, request, help, list);
    request.command = list;
  } else if (command == "send") {
    SendRequest send;
    send.hymnal = *hymnal;
    error = parseSendArguments(cursor, request, help, send);
    request.command = send;
  } else {
    ExportRequest exp;
    exp.hymnal = *hymnal;
    error = parseExportArguments(cursor, request, help, exp);
    request.command = exp;
  }
  if (help) return {CliRequest{request.dataFile, HelpRequest{}}, {}};
  if (!error.empty()) return {std::nullopt, error};
  return {request, {}};
}

}  // namespace korvalin::cli
