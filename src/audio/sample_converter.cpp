#include "audio/sample_converter.h"

#include <algorithm>

extern "C" {
#include <libavutil/channel_layout.h>
}

namespace korvalin {

SampleConverter::SampleConverter(int inputRate, const AVCodecContext& encoder) : encoder_(encoder) {
  SwrContext* swr = nullptr;
  // FFmpeg 5 takes the layouts by pointer to non-const; it only reads them.
  AVChannelLayout output = encoder.ch_layout;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (swr_alloc_set_opts2(&swr, &output, encoder.sample_fmt, encoder.sample_rate, &stereo, AV_SAMPLE_FMT_FLT,
                          inputRate, 0, nullptr) < 0)
    return;
  resampler_.reset(swr);
  if (swr_init(resampler_.get()) < 0) resampler_.reset();
}

bool SampleConverter::convert(const PcmAudio& audio, const Sink& sink) {
  constexpr int kChunk = 16384;
  const auto* input = reinterpret_cast<const std::uint8_t*>(audio.samples.data());
  const int frames = static_cast<int>(audio.frames());
  for (int done = 0; done < frames; done += kChunk) {
    const std::uint8_t* chunk = input + static_cast<std::size_t>(done) * 2 * sizeof(float);
    if (!convertChunk(chunk, std::min(kChunk, frames - done), sink)) return false;
  }
  // Without input the resampler hands out what it still holds.
  return convertChunk(nullptr, 0, sink);
}

bool SampleConverter::convertChunk(const std::uint8_t* input, int count, const Sink& sink) {
  const int room = swr_get_out_samples(resampler_.get(), count);
  if (room < 0) return false;
  if (room == 0) return true;
  ffmpeg::FramePtr buffer(av_frame_alloc());
  if (!buffer) return false;
  buffer->nb_samples = room;
  buffer->format = encoder_.sample_fmt;
  buffer->sample_rate = encoder_.sample_rate;
  if (av_channel_layout_copy(&buffer->ch_layout, &encoder_.ch_layout) < 0 || av_frame_get_buffer(buffer.get(), 0) < 0)
    return false;
  const std::uint8_t* in[] = {input};
  const int converted = swr_convert(resampler_.get(), buffer->data, room, input ? in : nullptr, count);
  return converted >= 0 && (converted == 0 || sink(buffer->data, converted));
}

}  // namespace korvalin
