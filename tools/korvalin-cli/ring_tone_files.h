#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "audio/song_renderer.h"
#include "cli_options.h"
#include "midi/midi_builder.h"
#include "phone/share_files.h"
#include "songdata/catalogue.h"
#include "songdata/song_model.h"

namespace korvalin::cli {

// Both ring tones of a song (MP3 and M4R) from one rendering, tagged as an
// export tags them, so that each file holds the bytes `export --format
// mp3|m4r` writes with the same settings.
std::optional<phone::SongFiles> renderRingTones(const SongModel& song, const BuildSettings& settings, MidiArt art,
                                                const SongRenderer& renderer, const std::string& caption);

// "Weitere Lieder": a song the phone chose, with the sound of `settings`,
// transposition 0 and the song's own speed.
class RingToneSongSource final : public phone::SongFileSource {
 public:
  RingToneSongSource(const Catalogue& catalogue, std::filesystem::path dataFile, ExportSettings settings,
                     const SongRenderer& renderer);
  std::optional<phone::SongFiles> render(Hymnal hymnal, std::int32_t key) override;

 private:
  const Catalogue& catalogue_;
  std::filesystem::path dataFile_;
  ExportSettings settings_;
  const SongRenderer& renderer_;
};

}  // namespace korvalin::cli
