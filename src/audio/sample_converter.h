#pragma once

#include <cstdint>
#include <functional>

#include "audio/ffmpeg_handles.h"
#include "audio/pcm_audio.h"

namespace korvalin {

// Converts our interleaved float stereo to an encoder's rate and sample format.
class SampleConverter {
 public:
  // Receives converted samples: one pointer per plane, and their count.
  using Sink = std::function<bool(const std::uint8_t* const* data, int count)>;

  SampleConverter(int inputRate, const AVCodecContext& encoder);

  bool ok() const { return resampler_ != nullptr; }
  // Converts the whole sound piece by piece, the resampler's tail included.
  bool convert(const PcmAudio& audio, const Sink& sink);

 private:
  bool convertChunk(const std::uint8_t* input, int count, const Sink& sink);

  const AVCodecContext& encoder_;
  ffmpeg::ResamplerPtr resampler_;
};

}  // namespace korvalin
