#include "ring_tone_files.h"

#include <ctime>
#include <future>

#include "audio/audio_encoder.h"
#include "audio/audio_export.h"
#include "export_command.h"
#include "session/messages.h"
#include "session/song_opening.h"
#include "song_lookup.h"
#include "songdata/caption.h"

namespace korvalin::cli {

std::optional<phone::SongFiles> renderRingTones(const SongModel& song, const BuildSettings& settings, MidiArt art,
                                                const SongRenderer& renderer, const std::string& caption) {
  const auto audio = renderSongAudio(song, settings, art, ExportLength::RingTone, renderer);
  if (!audio) return std::nullopt;
  const AudioTags tags{.title = captionWithSingleBlanks(song.LiedBezeichnung), .creationTime = std::time(nullptr)};
  // The two encoders are independent: the M4R is made on a second core meanwhile.
  auto m4rLater = std::async(std::launch::async, [&] { return encodeAudio(*audio, AudioFormat::M4r, tags); });
  auto mp3 = encodeAudio(*audio, AudioFormat::Mp3, tags);
  auto m4r = m4rLater.get();
  if (!mp3 || !m4r) return std::nullopt;
  return phone::SongFiles{caption, audio->seconds(), std::move(*mp3), std::move(*m4r)};
}

RingToneSongSource::RingToneSongSource(const Catalogue& catalogue, std::filesystem::path dataFile,
                                       ExportSettings settings, const SongRenderer& renderer)
    : catalogue_(catalogue), dataFile_(std::move(dataFile)), settings_(settings), renderer_(renderer) {
  settings_.transposition = 0;
  settings_.speed.reset();
}

std::optional<phone::SongFiles> RingToneSongSource::render(Hymnal hymnal, std::int32_t key) {
  const auto song = findSong(catalogue_, hymnal, SongArgument{SongArgument::Kind::Key, key});
  if (!song) return std::nullopt;
  const SongReadResult read = readCatalogueSong(catalogue_, dataFile_, hymnal, song->key);
  if (songReadMessage(read.status)) return std::nullopt;
  SongModel model;
  model.open(read.record, song->caption);
  return renderRingTones(model, buildSettingsFor(model, settings_), settings_.art, renderer_,
                         captionWithSingleBlanks(song->caption));
}

}  // namespace korvalin::cli
