#pragma once

#include <filesystem>

#include "filetypes/audio_format.h"
#include "midi/midi_builder.h"
#include "songdata/song_model.h"

namespace korvalin {

// Builds a song's audio file and writes it in one piece: a failure leaves no
// partial file, and an existing target stays as it was. The window hands the
// audio library's writer to the session. write() runs off the window's thread
// and uses nothing but its arguments and the writer's own state.
class AudioFileWriter {
 public:
  virtual ~AudioFileWriter() = default;
  // `wholeSong`: the whole song instead of the ring-tone cut. False when the
  // file could not be built or written.
  virtual bool write(const SongModel& song, const BuildSettings& settings, MidiArt art, AudioFormat format,
                     bool wholeSong, const std::filesystem::path& target) const = 0;
};

}  // namespace korvalin
