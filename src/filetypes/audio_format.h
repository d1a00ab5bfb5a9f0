#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvalin {

// The file types a song can be saved as: the MIDI file itself, or the song
// rendered to sound and encoded for phones and players.
enum class AudioFormat { Mid, Mp3, Ogg, Opus, M4r, Wav, Flac };

// Every type in the order the save dialog offers them; MIDI first.
std::span<const AudioFormat> allAudioFormats();

// "mid", "mp3", ... as on the command line and without the dot as extension.
std::string_view formatName(AudioFormat format);
std::optional<AudioFormat> formatFromName(std::string_view name);
// The type an extension names (".mp3", letter case ignored); nothing for others.
std::optional<AudioFormat> formatFromExtension(const std::filesystem::path& file);
// ".mid", ".mp3", ...
std::string_view formatExtension(AudioFormat format);
// The entry of the save dialog's type list, e.g. "MP3-Klingelton (*.mp3)".
std::string_view formatFilterText(AudioFormat format);

// The name a song file is saved under: kept as it is when it ends in the
// extension of one of the types, in any letter case; otherwise the extension
// of `chosen` (the type list's entry) is added. A dot elsewhere is part of
// the name ("Lied 1.2", "Lied St. Martin").
std::string withTypeExtension(std::string_view fileName, AudioFormat chosen);
// The type a file is saved as: the one its extension names, else `chosen`.
AudioFormat saveTypeOf(const std::filesystem::path& file, AudioFormat chosen);

// The number that keeps a type in the settings file: its place in
// allAudioFormats(), so MIDI is 0. An unknown number stands for MIDI.
std::int32_t formatCode(AudioFormat format);
AudioFormat formatFromCode(std::int32_t code);

bool isAudioFormat(AudioFormat format);
// Samples per second of the encoded file: 48 kHz for Opus, 44.1 kHz otherwise.
int encodedSampleRate(AudioFormat format);

}  // namespace korvalin
