#pragma once

#include <filesystem>
#include <optional>

#include "settings/program_data.h"

namespace korvalin {

// The settings file as the program finds it at start.
struct StoredSettings {
  std::optional<ProgramData> data;  // nothing: no file, or a damaged one
  // A damaged file is moved aside, so that closing the program does not
  // overwrite the user's sounds for good: where it went, or nothing when it
  // could not be moved (it is then left where it was).
  bool damaged = false;
  std::optional<std::filesystem::path> keptAs;
  // Whether the program can write the file at the end (a file marked
  // read-only, or a folder that cannot be written, keeps no change).
  bool writable = true;
};

// The name a damaged settings file is kept under: "Korvalin.pes.beschädigt",
// or with "-2", "-3" ... when an earlier damage already lies there, so that
// no kept file is ever overwritten.
std::filesystem::path keptDamagedName(const std::filesystem::path& settingsFile);

// Reads the settings file; a file that is there but cannot be used (garbage,
// empty, cut short) is moved to keptDamagedName().
StoredSettings openSettingsFile(const std::filesystem::path& path);

// Whether the program may replace the settings file: the file, if there is
// one, is not marked read-only, and its folder takes new files.
bool settingsFileWritable(const std::filesystem::path& path);

}  // namespace korvalin
