#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "songdata/byte_string.h"
#include "songdata/hymnal.h"
#include "sounds/sound.h"

namespace korvalin {

inline constexpr std::string_view kSettingsFileName = "Korvalin.pes";
inline constexpr std::size_t kSongFieldSize = 200;

// What the settings file keeps between two runs.
struct ProgramData {
  Hymnal hymnal = Hymnal::Eg;
  // The selected by-number entry of each hymnal from its 9th character on;
  // as read back: trimmed of outer blanks, UTF-8. Empty when none was selected.
  std::string egSong;
  std::string kgSong;
  // The file type the last save chose, as its code (0 = MIDI); older files
  // hold 0 there.
  std::int32_t saveType = 0;
  std::int32_t SoundNr = 0;
  std::vector<Sound> Sounds;  // entries 0 to N

  friend bool operator==(const ProgramData&, const ProgramData&) = default;
};

// The song field from the full text of the selected by-number entry: the text
// without its first 8 characters. (Pass an empty text when none is selected.)
std::string songFieldFromEntry(std::string_view entryText);

// The file image. The song fields are taken as they are (see songFieldFromEntry),
// stored in Windows-1252 and padded with blanks or cut to 200 bytes.
ByteString serializeProgramData(const ProgramData& data);

// Nothing is returned for a file that is to be ignored: a stored length other
// than the real one or 0, another signature, a sound count below 1, and any
// count or text running past the end of the file. A sound whose programs or
// volume lie outside 0 to 127 is dropped; when no sound is left, the default
// sounds come back and no sound is current.
std::optional<ProgramData> parseProgramData(std::string_view file);
std::optional<ProgramData> readProgramData(const std::filesystem::path& path);

// Writes the file atomically; on failure the old file is left as it was. A
// write-protected file is left as it is, and a replaced file keeps its mode.
bool writeProgramData(const std::filesystem::path& path, const ProgramData& data);

}  // namespace korvalin
