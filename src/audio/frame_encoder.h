#pragma once

#include <cstdint>
#include <functional>

#include "audio/ffmpeg_handles.h"

namespace korvalin {

// Feeds sound to an opened FFmpeg encoder in frames of the encoder's size and
// hands every packet it makes to a handler.
class FrameEncoder {
 public:
  // Takes the packet's reference or copies it; false stops the encoding.
  using PacketHandler = std::function<bool(AVPacket& packet)>;

  FrameEncoder(ffmpeg::CodecContextPtr encoder, PacketHandler onPacket);
  FrameEncoder(const FrameEncoder&) = delete;
  FrameEncoder& operator=(const FrameEncoder&) = delete;

  bool ok() const { return fifo_ && packet_; }
  const AVCodecContext& encoder() const { return *encoder_; }
  int frameSize() const { return frameSize_; }

  // Queues `count` samples in the encoder's sample format (one pointer per
  // plane) and encodes every full frame.
  bool write(const std::uint8_t* const* data, int count);
  // Encodes what is still queued as a last, shorter frame and drains the encoder.
  bool finish();

 private:
  bool encodeQueued(bool final);
  bool send(const AVFrame* frame);
  ffmpeg::FramePtr makeFrame(int samples) const;

  ffmpeg::CodecContextPtr encoder_;
  PacketHandler onPacket_;
  ffmpeg::AudioFifoPtr fifo_;
  ffmpeg::PacketPtr packet_;
  int frameSize_ = 0;
  std::int64_t nextPts_ = 0;
};

}  // namespace korvalin
