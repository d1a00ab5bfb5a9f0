#pragma once

#include <filesystem>

namespace korvalin {

// The files the session reads and writes.
struct SessionFiles {
  std::filesystem::path dataFile;
  std::filesystem::path previewFile;
  std::filesystem::path exportFolder;  // where the save-as dialog starts
  bool makeExportFolder = false;       // made when a save first needs it (installed program)
  std::filesystem::path settingsFile = {};  // Korvalin.pes
};

}  // namespace korvalin
