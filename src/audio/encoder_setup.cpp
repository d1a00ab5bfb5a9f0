#include "audio/encoder_setup.h"

#include <cstdint>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace korvalin {
namespace {

struct Recipe {
  const char* muxer = nullptr;
  const char* encoder = nullptr;
  std::int64_t bitRate = 0;  // 0: the encoder's own choice, or lossless
  int vorbisQuality = 0;     // > 0: variable bit rate of this quality instead
  int compressionLevel = -1;
  const char* option = nullptr;  // one private option of the encoder, name and value
  const char* value = nullptr;
  double levelDb = 0;  // added before encoding, where the encoder itself changes the loudness
};

Recipe recipeFor(AudioFormat format) {
  switch (format) {
    // LAME's quality 7 takes half the time of its default and is still clean at this bit rate.
    // Its low-pass takes away the highest overtones, which the loudness
    // weighting counts fully: the files measured 0.27 dB quieter than the others.
    case AudioFormat::Mp3:
      return {.muxer = "mp3", .encoder = "libmp3lame", .bitRate = 192000, .compressionLevel = 7, .levelDb = 0.27};
    case AudioFormat::Ogg: return {.muxer = "ogg", .encoder = "libvorbis", .vorbisQuality = 5};
    case AudioFormat::Opus: return {.muxer = "opus", .encoder = "libopus", .bitRate = 128000};
    // The fast coder saves a third of the time; at this bit rate the difference is not heard.
    case AudioFormat::M4r:
      return {.muxer = "ipod", .encoder = "aac", .bitRate = 192000, .option = "aac_coder", .value = "fast"};
    case AudioFormat::Wav: return {.muxer = "wav", .encoder = "pcm_s16le"};
    case AudioFormat::Flac: return {.muxer = "flac", .encoder = "flac"};
    case AudioFormat::Mid: break;
  }
  return {};
}

// Float if the encoder takes it (no rounding to integers in between), else its first format.
AVSampleFormat chooseSampleFormat(const AVCodec* codec) {
  const AVSampleFormat* formats = codec->sample_fmts;
  if (!formats) return AV_SAMPLE_FMT_S16;
  for (AVSampleFormat wanted : {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT})
    for (const AVSampleFormat* f = formats; *f != AV_SAMPLE_FMT_NONE; ++f)
      if (*f == wanted) return wanted;
  return formats[0];
}

}  // namespace

const char* muxerName(AudioFormat format) { return recipeFor(format).muxer; }

double encoderLevelDb(AudioFormat format) { return recipeFor(format).levelDb; }

ffmpeg::CodecContextPtr openAudioEncoder(AudioFormat format, bool globalHeader) {
  const Recipe recipe = recipeFor(format);
  const AVCodec* codec = recipe.encoder ? avcodec_find_encoder_by_name(recipe.encoder) : nullptr;
  if (!codec) return nullptr;
  ffmpeg::CodecContextPtr encoder(avcodec_alloc_context3(codec));
  if (!encoder) return nullptr;
  AVCodecContext* c = encoder.get();
  c->sample_rate = encodedSampleRate(format);
  c->sample_fmt = chooseSampleFormat(codec);
  const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (av_channel_layout_copy(&c->ch_layout, &stereo) < 0) return nullptr;
  c->time_base = AVRational{1, c->sample_rate};
  c->flags |= AV_CODEC_FLAG_BITEXACT;
  if (recipe.bitRate > 0) c->bit_rate = recipe.bitRate;
  if (recipe.vorbisQuality > 0) {
    c->flags |= AV_CODEC_FLAG_QSCALE;
    c->global_quality = recipe.vorbisQuality * FF_QP2LAMBDA;
  }
  if (globalHeader) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (recipe.compressionLevel >= 0) c->compression_level = recipe.compressionLevel;
  if (recipe.option && av_opt_set(c->priv_data, recipe.option, recipe.value, 0) < 0) return nullptr;
  if (avcodec_open2(c, codec, nullptr) < 0) return nullptr;
  return encoder;
}

}  // namespace korvalin
