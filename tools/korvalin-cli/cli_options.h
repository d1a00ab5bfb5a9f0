#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "filetypes/audio_format.h"
#include "audio/ring_tone_cut.h"
#include "midi/midi_builder.h"
#include "songdata/hymnal.h"

namespace korvalin::cli {

struct ListRequest {
  Hymnal hymnal = Hymnal::Eg;
  SortOrder order = SortOrder::ByNumber;
};

// A song as named on the command line: its number as the label shows it, or its list key.
struct SongArgument {
  enum class Kind { Number, Key };
  Kind kind = Kind::Number;
  std::int64_t value = 0;
};

// The sound and song settings of an export; speed empty = the song's own.
struct ExportSettings {
  MidiArt art = MidiArt::Polyphon;
  int melodyProgram = 19;
  int accompanimentProgram = 19;
  int accompanimentVolume = 100;
  int transposition = 0;
  std::optional<int> speed;
};

struct ExportRequest {
  Hymnal hymnal = Hymnal::Eg;
  std::optional<SongArgument> song;  // empty with --all
  bool all = false;
  ExportSettings settings;
  std::optional<std::filesystem::path> output;  // -o
  std::optional<std::filesystem::path> outDir;  // --out-dir
  std::optional<AudioFormat> format;             // --format; empty = from -o's extension, else MIDI
  ExportLength length = ExportLength::RingTone;  // --length, for audio files
  std::optional<int> jobs;                       // --jobs, with --all; empty = every core
};

// find: the words typed, and the hymnal to search (both when none is given).
struct FindRequest {
  std::string words;
  std::optional<Hymnal> hymnal;
};

// send: one song's ring tones to a phone on the home network.
struct SendRequest {
  Hymnal hymnal = Hymnal::Eg;
  SongArgument song;
  ExportSettings settings;
  std::optional<std::string> address;  // --address; empty = the default route's
  std::optional<int> port;             // --port; empty = the system picks one
  int minutes = 10;                    // --minutes
};

struct HelpRequest {};

struct CliRequest {
  std::optional<std::filesystem::path> dataFile;
  std::variant<HelpRequest, ListRequest, ExportRequest, FindRequest, SendRequest> command;
};

struct ParseResult {
  std::optional<CliRequest> request;
  std::string error;  // why the command line is refused (German); empty when accepted
};

ParseResult parseCommandLine(const std::vector<std::string>& args);

}  // namespace korvalin::cli
