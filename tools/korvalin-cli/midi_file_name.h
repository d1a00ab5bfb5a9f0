#pragma once

#include <string>
#include <string_view>

#include "filetypes/audio_format.h"
#include "midi/midi_builder.h"

namespace korvalin::cli {

// The name the save dialog proposes: "p " (polyphonic) or "m " (monophonic),
// the caption and ".mid"; characters a file name cannot hold become "-".
std::string midiFileName(MidiArt art, std::string_view caption);
// The same name with the extension of `format`.
std::string songFileName(MidiArt art, std::string_view caption, AudioFormat format);

// Replaces '/' and NUL, so that a title can never reach into another folder.
std::string sanitizeFileName(std::string_view name);

}  // namespace korvalin::cli
