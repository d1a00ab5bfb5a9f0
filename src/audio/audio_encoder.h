#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "filetypes/audio_format.h"
#include "audio/pcm_audio.h"

namespace korvalin {

// Tags written into an audio file.
struct AudioTags {
  std::string title;  // UTF-8
  std::string album = "Korvalin";
  std::int64_t creationTime = 0;  // seconds since 1970; written into M4R files
};

// Encodes stereo sound as a complete file of `format` (not MIDI): MP3 through
// LAME, Vorbis in Ogg, Opus at 48 kHz, AAC-LC in an iPhone ring-tone container,
// 16-bit PCM WAV or FLAC. Nothing when FFmpeg cannot encode it.
std::optional<std::string> encodeAudio(const PcmAudio& audio, AudioFormat format, const AudioTags& tags);

}  // namespace korvalin
