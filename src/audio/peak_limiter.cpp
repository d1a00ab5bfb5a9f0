#include "audio/peak_limiter.h"

#include <algorithm>
#include <cstdio>

#include "audio/ffmpeg_handles.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
}

namespace korvalin {
namespace {

constexpr int kChunkFrames = 4096;

// source -> alimiter -> float stereo -> sink.
class LimiterGraph {
 public:
  LimiterGraph(int sampleRate, double ceiling) : graph_(avfilter_graph_alloc()), sampleRate_(sampleRate) {
    if (!graph_) return;
    graph_->nb_threads = 1;
    char args[160];
    std::snprintf(args, sizeof args, "sample_rate=%d:sample_fmt=flt:channel_layout=stereo:time_base=1/%d",
                  sampleRate, sampleRate);
    if (avfilter_graph_create_filter(&source_, avfilter_get_by_name("abuffer"), "in", args, nullptr, graph_.get()) <
            0 ||
        avfilter_graph_create_filter(&sink_, avfilter_get_by_name("abuffersink"), "out", nullptr, nullptr,
                                     graph_.get()) < 0)
      return;
    // level=0: no make-up gain; latency=1: the look-ahead delay is taken out again.
    char chain[200];
    std::snprintf(chain, sizeof chain,
                  "alimiter=limit=%.6f:attack=%.1f:release=%.1f:level=0:latency=1,"
                  "aformat=sample_fmts=flt:channel_layouts=stereo",
                  ceiling, kLimiterAttackMs, kLimiterReleaseMs);
    ffmpeg::FilterInOutPtr outputs(avfilter_inout_alloc()), inputs(avfilter_inout_alloc());
    if (!outputs || !inputs) return;
    outputs->name = av_strdup("in");
    outputs->filter_ctx = source_;
    inputs->name = av_strdup("out");
    inputs->filter_ctx = sink_;
    AVFilterInOut* in = inputs.release();
    AVFilterInOut* out = outputs.release();
    const int parsed = avfilter_graph_parse_ptr(graph_.get(), chain, &in, &out, nullptr);
    avfilter_inout_free(&in);
    avfilter_inout_free(&out);
    ok_ = parsed >= 0 && avfilter_graph_config(graph_.get(), nullptr) >= 0;
  }

  bool ok() const { return ok_; }

  // Feeds `frames` interleaved stereo frames, multiplied by `gain`; null at the end.
  bool push(const float* samples, int frames, float gain, std::int64_t pts) {
    if (!samples) return av_buffersrc_add_frame(source_, nullptr) >= 0;
    ffmpeg::FramePtr frame(av_frame_alloc());
    if (!frame) return false;
    frame->format = AV_SAMPLE_FMT_FLT;
    frame->nb_samples = frames;
    frame->sample_rate = sampleRate_;
    frame->pts = pts;
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (av_channel_layout_copy(&frame->ch_layout, &stereo) < 0 || av_frame_get_buffer(frame.get(), 0) < 0)
      return false;
    auto* data = reinterpret_cast<float*>(frame->data[0]);
    for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(frames); ++i) data[i] = gain * samples[i];
    return av_buffersrc_add_frame(source_, frame.get()) >= 0;
  }

  // Moves what the limiter has finished to `out`; false on an error.
  bool pull(std::vector<float>& out) {
    ffmpeg::FramePtr frame(av_frame_alloc());
    if (!frame) return false;
    for (;;) {
      const int status = av_buffersink_get_frame(sink_, frame.get());
      if (status == AVERROR(EAGAIN) || status == AVERROR_EOF) return true;
      if (status < 0) return false;
      const auto* data = reinterpret_cast<const float*>(frame->data[0]);
      out.insert(out.end(), data, data + 2 * static_cast<std::size_t>(frame->nb_samples));
      av_frame_unref(frame.get());
    }
  }

 private:
  ffmpeg::FilterGraphPtr graph_;
  int sampleRate_;
  AVFilterContext* source_ = nullptr;  // owned by graph_
  AVFilterContext* sink_ = nullptr;    // owned by graph_
  bool ok_ = false;
};

}  // namespace

std::optional<PcmAudio> limitPeaks(const PcmAudio& audio, double gain, double ceiling) {
  PcmAudio limited;
  limited.sampleRate = audio.sampleRate;
  if (audio.frames() == 0) return limited;
  LimiterGraph graph(audio.sampleRate, std::clamp(ceiling, 0.0625, 1.0));
  if (!graph.ok()) return std::nullopt;
  limited.samples.reserve(audio.samples.size());
  const std::size_t frames = audio.frames();
  for (std::size_t at = 0; at < frames; at += kChunkFrames) {
    const int count = static_cast<int>(std::min<std::size_t>(kChunkFrames, frames - at));
    if (!graph.push(audio.samples.data() + 2 * at, count, static_cast<float>(gain), static_cast<std::int64_t>(at)) ||
        !graph.pull(limited.samples))
      return std::nullopt;
  }
  if (!graph.push(nullptr, 0, 1.0f, 0) || !graph.pull(limited.samples)) return std::nullopt;
  // The limiter gives back as many frames as it took; anything else is a fault.
  if (limited.samples.size() != audio.samples.size()) return std::nullopt;
  return limited;
}

}  // namespace korvalin
