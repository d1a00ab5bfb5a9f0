#include "audio/rendering_audio_writer.h"

#include <cerrno>

#include "audio/audio_export.h"
#include "songdata/file_io.h"

namespace korvalin {

AudioWriteResult RenderingAudioWriter::write(const SongModel& song, const BuildSettings& settings, MidiArt art,
                                             AudioFormat format, bool wholeSong,
                                             const std::filesystem::path& target) const {
  using Status = AudioWriteResult::Status;
  if (!isAudioFormat(format)) return {Status::NotBuilt};
  if (!mayReplaceFile(target)) return {Status::WriteFailed, errno};
  if (!renderer_.hasSoundFont()) return {Status::NoSoundFont};
  const SongExportChoice choice{art, format, wholeSong ? ExportLength::WholeSong : ExportLength::RingTone};
  errno = 0;
  switch (saveSongFile(song, settings, choice, renderer_, target)) {
    case SongFileResult::Written: return {Status::Written};
    case SongFileResult::NotBuilt: return {Status::NotBuilt};
    case SongFileResult::WriteFailed: return {Status::WriteFailed, errno};
  }
  return {Status::NotBuilt};
}

}  // namespace korvalin
