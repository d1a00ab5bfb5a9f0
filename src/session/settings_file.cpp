#include "session/settings_file.h"

#include <unistd.h>

#include <system_error>

#include "songdata/file_io.h"

namespace korvalin {

std::filesystem::path keptDamagedName(const std::filesystem::path& settingsFile) {
  const std::string base = settingsFile.string() + ".beschädigt";
  std::error_code ec;
  std::filesystem::path name = base;
  for (int n = 2; std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found; ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

bool settingsFileWritable(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  // The file is replaced through a new file beside it: the folder must take one.
  return mayReplaceFile(path) && ::access(folder.c_str(), W_OK) == 0;
}

StoredSettings openSettingsFile(const std::filesystem::path& path) {
  StoredSettings stored;
  std::error_code ec;
  const bool present = std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
  if (present) {
    if (const auto content = readWholeFile(path)) stored.data = parseProgramData(*content);
    if (!stored.data) {
      stored.damaged = true;
      if (std::filesystem::is_regular_file(path, ec)) {
        const std::filesystem::path kept = keptDamagedName(path);
        std::filesystem::rename(path, kept, ec);
        if (!ec) stored.keptAs = kept;
      }
    }
  }
  stored.writable = settingsFileWritable(path);
  return stored;
}

}  // namespace korvalin
