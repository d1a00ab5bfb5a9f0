#include "audio/audio_export.h"

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

#include "audio/audio_encoder.h"
#include "audio/background_loudness.h"
#include "audio/loudness.h"
#include "audio/phrase_ends.h"
#include "midi/preview_file.h"
#include "playback/synth_engine.h"
#include "songdata/caption.h"
#include "songdata/file_io.h"

namespace korvalin {
namespace {

// The image the preview would write for the song with these settings.
std::optional<ByteString> previewImage(const SongModel& song, const BuildSettings& settings, MidiArt art) {
  auto image = zMidiDatenErmitteln(song, settings, composeCopyright(song.LiedBezeichnung), art);
  if (!image || image->size() < kMinImageSize) return std::nullopt;
  return image;
}

}  // namespace

std::optional<PcmAudio> renderSongAudio(const SongModel& song, const BuildSettings& settings, MidiArt art,
                                        ExportLength length, const SongRenderer& renderer, LimiterReport* limiter) {
  const auto image = previewImage(song, settings, art);
  if (!image) return std::nullopt;
  const auto times = findSongTimes(song, *image);
  if (!times) return std::nullopt;
  // The loudness is measured on a second core while the song renders.
  BackgroundLoudnessMeter meter(kSynthSampleRate);
  auto audio = renderer.render(*image, planCut(*times, length),
                               [&meter](const float* samples, std::size_t frames) { meter.add(samples, frames); });
  const auto integrated = meter.finish();
  if (!audio || !integrated) return std::nullopt;
  const double target = length == ExportLength::RingTone ? kRingToneLoudness : kWholeSongLoudness;
  const auto report = normaliseLoudness(*audio, target, integrated);
  if (!report) return std::nullopt;
  if (limiter) *limiter = *report;
  return audio;
}

std::optional<std::string> buildSongFile(const SongModel& song, const BuildSettings& settings,
                                         const SongExportChoice& choice, const SongRenderer& renderer) {
  if (!isAudioFormat(choice.format)) return previewImage(song, settings, choice.art);
  const auto audio = renderSongAudio(song, settings, choice.art, choice.length, renderer);
  if (!audio) return std::nullopt;
  const AudioTags tags{.title = captionWithSingleBlanks(song.LiedBezeichnung), .creationTime = std::time(nullptr)};
  return encodeAudio(*audio, choice.format, tags);
}

SongFileResult saveSongFile(const SongModel& song, const BuildSettings& settings, const SongExportChoice& choice,
                            const SongRenderer& renderer, const std::filesystem::path& target) {
  const auto bytes = buildSongFile(song, settings, choice, renderer);
  if (!bytes) return SongFileResult::NotBuilt;
  return writeFileAtomically(target, *bytes) ? SongFileResult::Written : SongFileResult::WriteFailed;
}

}  // namespace korvalin
