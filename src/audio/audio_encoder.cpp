#include "audio/audio_encoder.h"

#include "audio/audio_muxer.h"
#include "audio/encoder_setup.h"
#include "audio/frame_encoder.h"
#include "audio/sample_converter.h"

namespace korvalin {
namespace {

// The whole sound through one encoder into the file.
std::optional<std::string> encodeWithOneEncoder(const PcmAudio& audio, AudioFormat format, const AudioTags& tags) {
  AudioMuxer muxer(format, tags);
  if (!muxer.ok()) return std::nullopt;
  FrameEncoder encoder(openAudioEncoder(format, muxer.wantsGlobalHeader()),
                       [&muxer](AVPacket& packet) { return muxer.write(packet); });
  if (!encoder.ok() || !muxer.start(encoder.encoder())) return std::nullopt;
  SampleConverter converter(audio.sampleRate, encoder.encoder());
  if (!converter.ok()) return std::nullopt;
  const bool encoded = converter.convert(
      audio, [&encoder](const std::uint8_t* const* data, int count) { return encoder.write(data, count); });
  if (!encoded || !encoder.finish()) return std::nullopt;
  return muxer.finish();
}

}  // namespace

std::optional<std::string> encodeAudio(const PcmAudio& audio, AudioFormat format, const AudioTags& tags) {
  if (!isAudioFormat(format) || audio.sampleRate <= 0) return std::nullopt;
  av_log_set_level(AV_LOG_QUIET);
  return encodeWithOneEncoder(audio, format, tags);
}

}  // namespace korvalin
