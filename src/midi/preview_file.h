#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "midi/midi_builder.h"
#include "songdata/maker_contact.h"

namespace korvalin {

inline constexpr std::string_view kVorspielDatei = "Temp.mid";
// The maker's web address for the program, written after the song number.
inline constexpr std::string_view kMakerWebAddress = kMakerWebDisplay;
// Below this size an image counts as not built.
inline constexpr std::size_t kMinImageSize = 40;

// "EG Nr." (a Gotteslob caption, "GL ..." or "KG ...": "GL Nr."), the song
// number of the caption, "  /  ", the web address.
std::string composeCopyright(std::string_view caption);

enum class PreviewResult {
  Written,
  NoImage,      // the image could not be built
  WriteFailed,  // the image was built but the file could not be written
};

// Builds the song's image and writes it as the whole content of `path`.
PreviewResult VorspielDateiErstellen(const SongModel& song, const BuildSettings& settings, MidiArt art,
                                     const std::filesystem::path& path);
PreviewResult VorspielDateiErstellenSoundtest(const SongModel& song, const BuildSettings& settings,
                                              SoundtestArt art, const std::filesystem::path& path);

}  // namespace korvalin
