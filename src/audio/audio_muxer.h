#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_encoder.h"
#include "audio/ffmpeg_handles.h"
#include "audio/memory_output.h"

namespace korvalin {

// Writes one audio stream into the container of a file type, in memory.
class AudioMuxer {
 public:
  AudioMuxer(AudioFormat format, const AudioTags& tags);
  AudioMuxer(const AudioMuxer&) = delete;
  AudioMuxer& operator=(const AudioMuxer&) = delete;

  bool ok() const { return output_ != nullptr; }
  // Whether the encoder must keep its setup out of the packets.
  bool wantsGlobalHeader() const;
  // Adds the stream with the parameters of `encoder` and writes the header.
  bool start(const AVCodecContext& encoder);
  // Writes a packet whose times are in the encoder's time base.
  bool write(AVPacket& packet);
  // Writes the trailer; the file, or nothing when a write failed.
  std::optional<std::string> finish();
  // The packets written so far.
  std::int64_t packetCount() const { return static_cast<std::int64_t>(packets_.size()); }

 private:
  MemoryOutput memory_;  // outlives the format context that writes into it
  ffmpeg::FormatContextPtr output_;
  AVStream* stream_ = nullptr;  // owned by output_
  AVRational encoderTimeBase_{1, 1};
  struct PacketSpan {
    std::int64_t pts;  // in the encoder's time base
    int bytes;
  };
  std::vector<PacketSpan> packets_;

  bool declareMaxBitRate();
};

}  // namespace korvalin
