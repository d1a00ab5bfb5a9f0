#pragma once

#include <filesystem>
#include <vector>

namespace korvalin {

// The SoundFonts to try, best first: Debian's FluidR3 General MIDI font, the
// system's default General MIDI font (the default-GM.sf2 link, then
// FluidSynth's own default), and the small TimGM6mb. Duplicates are dropped;
// files that do not exist are kept, the synthesizer skips them.
std::vector<std::filesystem::path> soundFontCandidates();

// Whether one of `fonts` is a SoundFont file: a look at its header, not a load.
bool anySoundFontPresent(const std::vector<std::filesystem::path>& fonts);

}  // namespace korvalin
