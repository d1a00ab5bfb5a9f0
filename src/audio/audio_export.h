#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "filetypes/audio_format.h"
#include "audio/loudness.h"
#include "audio/pcm_audio.h"
#include "audio/ring_tone_cut.h"
#include "audio/song_renderer.h"
#include "midi/midi_builder.h"
#include "songdata/song_model.h"

namespace korvalin {

// What the user chose to save: mode, file type and, for audio, its length.
struct SongExportChoice {
  MidiArt art = MidiArt::Polyphon;
  AudioFormat format = AudioFormat::Mid;
  ExportLength length = ExportLength::RingTone;
};

// The sound of the open song as its audio file holds it, before encoding:
// the MIDI image the preview would play with these settings, rendered, cut
// and brought to the loudness of its length (kRingToneLoudness or
// kWholeSongLoudness). Nothing when it cannot be built. `limiter`, when
// given, receives what the limiter did.
std::optional<PcmAudio> renderSongAudio(const SongModel& song, const BuildSettings& settings, MidiArt art,
                                        ExportLength length, const SongRenderer& renderer,
                                        LimiterReport* limiter = nullptr);

// The whole content of the file to save: the MIDI image itself, or the
// encoded audio file tagged with the song's caption. Nothing when it cannot
// be built.
std::optional<std::string> buildSongFile(const SongModel& song, const BuildSettings& settings,
                                         const SongExportChoice& choice, const SongRenderer& renderer);

enum class SongFileResult {
  Written,
  NotBuilt,     // the file could not be built; nothing was written
  WriteFailed,  // built, but not written; `target` is as it was
};

// Builds the file and writes it to `target` in one piece: a temporary file
// beside it is renamed over it, so no half-written file is ever left.
SongFileResult saveSongFile(const SongModel& song, const BuildSettings& settings, const SongExportChoice& choice,
                            const SongRenderer& renderer, const std::filesystem::path& target);

}  // namespace korvalin
