#pragma once

#include <filesystem>

namespace korvalin {

// Where the program finds and keeps its files: everything beside the executable.
struct ProgramPaths {
  std::filesystem::path programFolder;  // the folder of the executable
  std::filesystem::path dataFile;       // Korvalin.dat
  std::filesystem::path settingsFile;   // Korvalin.pes
  std::filesystem::path previewFile;    // Temp.mid
  std::filesystem::path exportFolder;   // Midi-Dateien

  static ProgramPaths inFolder(const std::filesystem::path& folder);
};

}  // namespace korvalin
