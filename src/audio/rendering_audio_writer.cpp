#include "audio/rendering_audio_writer.h"

#include "audio/audio_export.h"
#include "songdata/file_io.h"

namespace korvalin {

bool RenderingAudioWriter::write(const SongModel& song, const BuildSettings& settings, MidiArt art,
                                 AudioFormat format, bool wholeSong, const std::filesystem::path& target) const {
  if (!isAudioFormat(format) || !mayReplaceFile(target)) return false;
  const SongExportChoice choice{art, format, wholeSong ? ExportLength::WholeSong : ExportLength::RingTone};
  return saveSongFile(song, settings, choice, renderer_, target) == SongFileResult::Written;
}

}  // namespace korvalin
