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
struct AudioWriteResult {
  enum class Status { Written, NoSoundFont, NotBuilt, WriteFailed };
  Status status = Status::NotBuilt;
  int error = 0;  // WriteFailed: the reason the system gave (errno), 0 when unknown
  friend bool operator==(const AudioWriteResult&, const AudioWriteResult&) = default;
};

class AudioFileWriter {
 public:
  virtual ~AudioFileWriter() = default;
  // `wholeSong`: the whole song instead of the ring-tone cut.
  virtual AudioWriteResult write(const SongModel& song, const BuildSettings& settings, MidiArt art,
                                 AudioFormat format, bool wholeSong, const std::filesystem::path& target) const = 0;
  // Whether a SoundFont is there to render with; asked before the user waits for a build.
  virtual bool hasSoundFont() const = 0;
};

}  // namespace korvalin
