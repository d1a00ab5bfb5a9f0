#include "app/program_paths.h"

#include "midi/preview_file.h"
#include "settings/program_data.h"
#include "songdata/catalogue.h"

namespace korvalin {

ProgramPaths ProgramPaths::inFolder(const std::filesystem::path& folder) {
  ProgramPaths p;
  p.programFolder = folder;
  p.dataFile = folder / kDataFileName;
  p.settingsFile = folder / kSettingsFileName;
  p.previewFile = folder / kVorspielDatei;
  p.exportFolder = folder / "Midi-Dateien";
  return p;
}

}  // namespace korvalin
