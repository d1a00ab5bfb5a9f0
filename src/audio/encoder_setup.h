#pragma once

#include "audio/ffmpeg_handles.h"
#include "filetypes/audio_format.h"

namespace korvalin {

// The container FFmpeg writes for `format` (not MIDI); null for MIDI.
const char* muxerName(AudioFormat format);

// The gain the sound gets before the encoder of `format`, so that the file
// measures as loud as the others (dB).
double encoderLevelDb(AudioFormat format);

// An opened encoder of `format` with our settings: stereo at the format's
// rate, bit-exact output. `globalHeader` when the container keeps the codec's
// setup apart from the packets. Nothing when FFmpeg cannot open it.
ffmpeg::CodecContextPtr openAudioEncoder(AudioFormat format, bool globalHeader);

}  // namespace korvalin
