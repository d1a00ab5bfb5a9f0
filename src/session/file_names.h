#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "filetypes/audio_format.h"
#include "session/messages.h"
#include "songdata/song_model.h"

namespace korvalin {

// The longest file name most Linux file systems take, in bytes.
inline constexpr std::size_t kLongestFileName = 255;

// The name the save-as dialog proposes. A MIDI file keeps the program's
// "p "/"m " and the caption ("p GL 228  Tochter Zion, freue dich.mid"); an
// audio ring tone gets a name a phone shows well: the title, the song's
// number in its hymnal in brackets and, for the whole song, " – ganzes Lied"
// ("Tochter Zion, freue dich (GL 228).mp3"). A "/" in a title becomes "-".
std::string proposedSaveName(std::string_view caption, bool polyphonic, bool wholeSong, AudioFormat type);

// What stops a name the user typed: a double quote (the file dialog would
// read it as a list of names) or more than `longest` bytes. Nothing when the
// name can be used.
std::optional<Message> typedFileNameProblem(std::string_view name, std::size_t longest = kLongestFileName);

}  // namespace korvalin
