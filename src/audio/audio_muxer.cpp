#include "audio/audio_muxer.h"

#include "audio/encoder_setup.h"

#include <algorithm>

namespace korvalin {

AudioMuxer::AudioMuxer(AudioFormat format, const AudioTags& tags) {
  const char* muxer = muxerName(format);
  if (!muxer || !memory_.context()) return;
  AVFormatContext* context = nullptr;
  if (avformat_alloc_output_context2(&context, nullptr, muxer, nullptr) < 0 || !context) return;
  output_.reset(context);
  output_->pb = memory_.context();
  output_->flags |= AVFMT_FLAG_CUSTOM_IO | AVFMT_FLAG_BITEXACT;
  av_dict_set(&output_->metadata, "title", tags.title.c_str(), 0);
  av_dict_set(&output_->metadata, "album", tags.album.c_str(), 0);
}

bool AudioMuxer::wantsGlobalHeader() const { return output_ && (output_->oformat->flags & AVFMT_GLOBALHEADER); }

bool AudioMuxer::start(const AVCodecContext& encoder) {
  if (!output_ || stream_) return false;
  stream_ = avformat_new_stream(output_.get(), nullptr);
  if (!stream_ || avcodec_parameters_from_context(stream_->codecpar, &encoder) < 0) return false;
  stream_->time_base = encoder.time_base;
  encoderTimeBase_ = encoder.time_base;
  // The Ogg muxers take their comments from the stream.
  av_dict_copy(&stream_->metadata, output_->metadata, 0);
  return avformat_write_header(output_.get(), nullptr) >= 0;
}

bool AudioMuxer::write(AVPacket& packet) {
  if (!stream_) return false;
  packets_.push_back({packet.pts, packet.size});
  // The header may have changed the stream's time base.
  av_packet_rescale_ts(&packet, encoderTimeBase_, stream_->time_base);
  packet.stream_index = stream_->index;
  return av_interleaved_write_frame(output_.get(), &packet) >= 0;
}

// The container declares the highest bit rate of any second, which players
// use to size their buffers; the encoder's nominal rate lies below it.
bool AudioMuxer::declareMaxBitRate() {
  const std::int64_t second = av_rescale_q(1, AVRational{1, 1}, encoderTimeBase_);
  std::int64_t highest = 0, inWindow = 0;
  std::size_t first = 0;
  for (std::size_t last = 0; last < packets_.size(); ++last) {
    inWindow += packets_[last].bytes;
    while (packets_[last].pts - packets_[first].pts >= second) inWindow -= packets_[first++].bytes;
    highest = std::max(highest, inWindow);
  }
  std::size_t size = 0;
  AVCPBProperties* properties = av_cpb_properties_alloc(&size);
  if (!properties) return false;
  properties->max_bitrate = 8 * highest;
  properties->avg_bitrate = stream_->codecpar->bit_rate;
  if (av_stream_add_side_data(stream_, AV_PKT_DATA_CPB_PROPERTIES, reinterpret_cast<std::uint8_t*>(properties),
                              size) < 0) {
    av_free(properties);
    return false;
  }
  return true;
}

std::optional<std::string> AudioMuxer::finish() {
  if (!stream_ || !declareMaxBitRate() || av_write_trailer(output_.get()) < 0) return std::nullopt;
  avio_flush(memory_.context());
  if (memory_.context()->error < 0) return std::nullopt;
  return std::move(memory_.bytes());
}

}  // namespace korvalin
