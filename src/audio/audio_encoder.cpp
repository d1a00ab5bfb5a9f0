#include "audio/audio_encoder.h"

#include <cmath>

#include "audio/audio_muxer.h"
#include "audio/encoder_setup.h"
#include "audio/frame_encoder.h"
#include "audio/m4r_boxes.h"
#include "audio/sample_converter.h"

namespace korvalin {
namespace {

// The sound with the encoder's level correction.
PcmAudio levelledFor(const PcmAudio& audio, AudioFormat format) {
  PcmAudio levelled = audio;
  const auto gain = static_cast<float>(std::pow(10.0, encoderLevelDb(format) / 20.0));
  for (float& s : levelled.samples) s *= gain;
  return levelled;
}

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
  auto file = muxer.finish();
  if (!file || format != AudioFormat::M4r) return file;
  const std::int64_t delay = encoder.encoder().initial_padding;
  const auto samples = static_cast<std::int64_t>(audio.frames());  // M4R keeps the rate
  const GaplessInfo gapless{delay, samples, muxer.packetCount() * encoder.frameSize() - delay - samples};
  return finishRingToneBoxes(*file, gapless, tags.creationTime);
}

}  // namespace

std::optional<std::string> encodeAudio(const PcmAudio& audio, AudioFormat format, const AudioTags& tags) {
  if (!isAudioFormat(format) || audio.sampleRate <= 0) return std::nullopt;
  av_log_set_level(AV_LOG_QUIET);
  if (encoderLevelDb(format) != 0) return encodeWithOneEncoder(levelledFor(audio, format), format, tags);
  return encodeWithOneEncoder(audio, format, tags);
}

}  // namespace korvalin
