#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace korvalin::cli {

// Exit statuses of korvalin-cli.
enum class ExitCode : int {
  Ok = 0,
  Failure = 1,      // a file could not be written, a folder is missing
  BadUsage = 2,
  DataFile = 3,     // the data file is missing or damaged
  NoSuchSong = 4,   // no such song, or an entry that is no song
  BuildFailed = 5,  // the MIDI file could not be built
  NoSoundFont = 6,  // an audio file was asked for, and no SoundFont is installed
  NoNetwork = 7,    // send: no network address to offer the song on, or it cannot be used
};

// What the tool takes from the process it runs in.
struct CliEnvironment {
  std::filesystem::path defaultDataFile;  // Korvalin.dat beside the executable or installed
  std::filesystem::path currentDir;       // relative paths are taken from here; empty = the process's folder
  bool stderrIsTerminal = false;          // only then is a progress line shown
  std::vector<std::filesystem::path> soundFonts;  // to render audio with; empty: the system's
  bool stdoutIsTerminal = false;                  // only then is send's QR code drawn with colours
};

// Runs one command line (without the program name). Normal output goes to
// `out`, messages and the progress line to `err`.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
           const CliEnvironment& env);

}  // namespace korvalin::cli
