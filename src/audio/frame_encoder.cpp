#include "audio/frame_encoder.h"

#include <algorithm>
#include <utility>

namespace korvalin {

FrameEncoder::FrameEncoder(ffmpeg::CodecContextPtr encoder, PacketHandler onPacket)
    : encoder_(std::move(encoder)), onPacket_(std::move(onPacket)) {
  if (!encoder_) return;
  frameSize_ = encoder_->frame_size > 0 ? encoder_->frame_size : 4096;
  fifo_.reset(av_audio_fifo_alloc(encoder_->sample_fmt, encoder_->ch_layout.nb_channels, frameSize_));
  packet_.reset(av_packet_alloc());
}

bool FrameEncoder::write(const std::uint8_t* const* data, int count) {
  if (count <= 0) return true;
  // The queue only reads from the planes.
  auto** planes = const_cast<void**>(reinterpret_cast<const void* const*>(data));
  return av_audio_fifo_write(fifo_.get(), planes, count) == count && encodeQueued(false);
}

bool FrameEncoder::finish() { return encodeQueued(true) && send(nullptr); }

// Encodes the queued samples in frames of the encoder's size; at the end also the last, shorter one.
bool FrameEncoder::encodeQueued(bool final) {
  while (av_audio_fifo_size(fifo_.get()) >= frameSize_ || (final && av_audio_fifo_size(fifo_.get()) > 0)) {
    const int count = std::min(frameSize_, av_audio_fifo_size(fifo_.get()));
    ffmpeg::FramePtr frame = makeFrame(count);
    if (!frame || av_audio_fifo_read(fifo_.get(), reinterpret_cast<void**>(frame->data), count) != count)
      return false;
    frame->pts = nextPts_;
    nextPts_ += count;
    if (!send(frame.get())) return false;
  }
  return true;
}

// Hands a frame (or, with null, the end) to the encoder and passes on what comes out.
bool FrameEncoder::send(const AVFrame* frame) {
  if (avcodec_send_frame(encoder_.get(), frame) < 0) return false;
  for (;;) {
    const int status = avcodec_receive_packet(encoder_.get(), packet_.get());
    if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return true;
    if (status < 0) return false;
    const bool taken = onPacket_(*packet_);
    av_packet_unref(packet_.get());
    if (!taken) return false;
  }
}

ffmpeg::FramePtr FrameEncoder::makeFrame(int samples) const {
  ffmpeg::FramePtr frame(av_frame_alloc());
  if (!frame) return frame;
  frame->nb_samples = samples;
  frame->format = encoder_->sample_fmt;
  frame->sample_rate = encoder_->sample_rate;
  if (av_channel_layout_copy(&frame->ch_layout, &encoder_->ch_layout) < 0 || av_frame_get_buffer(frame.get(), 0) < 0)
    frame.reset();
  return frame;
}

}  // namespace korvalin
