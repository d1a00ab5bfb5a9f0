#include "audio/song_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

#include "playback/fluid_handles.h"
#include "playback/soundfont_lookup.h"
#include "playback/synth_engine.h"

namespace korvalin {
namespace {

// FluidSynth works in blocks of 64 frames and starts MIDI events at their beginning.
constexpr std::size_t kSynthBlock = 64;
constexpr std::size_t kRenderChunk = 4096;
// About -80 dB: nothing is heard any more.
constexpr float kSilence = 1e-4f;
// Length of the short fade that hides the end of a release cut at its limit.
constexpr double kReleaseFadeSeconds = 0.25;

void renderFrames(fluid_synth_t* synth, std::size_t frames, std::vector<float>& out) {
  const std::size_t first = out.size();
  out.resize(first + 2 * frames);
  float* block = out.data() + first;
  fluid_synth_write_float(synth, static_cast<int>(frames), block, 0, 2, block, 1, 2);
}

bool silentFrom(const std::vector<float>& samples, std::size_t first) {
  return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(first), samples.end(),
                     [](float s) { return std::fabs(s) < kSilence; });
}

// Fades the last `frames` frames out, quietly at first and steeply at the end.
void fadeOutEnd(PcmAudio& audio, std::size_t frames) {
  const std::size_t total = audio.frames();
  frames = std::min(frames, total);
  for (std::size_t i = 0; i < frames; ++i) {
    const double remaining = static_cast<double>(frames - i) / static_cast<double>(frames);  // 1 .. >0
    const auto gain = static_cast<float>(remaining * remaining);
    const std::size_t frame = total - frames + i;
    audio.samples[2 * frame] *= gain;
    audio.samples[2 * frame + 1] *= gain;
  }
}

// Drops the silence before the first sound.
void trimLeadingSilence(PcmAudio& audio) {
  const auto first = std::find_if(audio.samples.begin(), audio.samples.end(),
                                  [](float s) { return std::fabs(s) >= kSilence; });
  const auto frames = static_cast<std::size_t>(first - audio.samples.begin()) / 2;
  audio.samples.erase(audio.samples.begin(), audio.samples.begin() + static_cast<std::ptrdiff_t>(2 * frames));
}

// Hands the final part of a growing rendering to the sink: from the first
// sound on, up to where the caller says nothing will change any more.
class PieceDelivery {
 public:
  explicit PieceDelivery(const RenderedPieceSink& sink) : sink_(sink) {}

  void deliverUpTo(const std::vector<float>& samples, std::size_t finalFrames) {
    if (!sink_) return;
    if (!firstSound_) {
      const auto from = samples.begin() + static_cast<std::ptrdiff_t>(2 * scanned_);
      const auto to = samples.begin() + static_cast<std::ptrdiff_t>(2 * std::max(scanned_, finalFrames));
      const auto sound = std::find_if(from, to, [](float s) { return std::fabs(s) >= kSilence; });
      scanned_ = std::max(scanned_, finalFrames);
      if (sound == to) return;
      firstSound_ = true;
      delivered_ = static_cast<std::size_t>(sound - samples.begin()) / 2;
    }
    if (finalFrames <= delivered_) return;
    sink_(samples.data() + 2 * delivered_, finalFrames - delivered_);
    delivered_ = finalFrames;
  }

 private:
  const RenderedPieceSink& sink_;
  bool firstSound_ = false;
  std::size_t scanned_ = 0;    // frames looked through for the first sound
  std::size_t delivered_ = 0;  // frames handed over or left out as leading silence
};

}  // namespace

SongRenderer::SongRenderer(std::vector<std::filesystem::path> soundFonts) : soundFonts_(std::move(soundFonts)) {
  if (soundFonts_.empty()) soundFonts_ = soundFontCandidates();
}

bool SongRenderer::hasSoundFont() const { return anySoundFontPresent(soundFonts_); }

std::optional<PcmAudio> SongRenderer::render(std::string_view midiFile, const CutPlan& plan,
                                             const RenderedPieceSink& sink) const {
  // A synthesizer of its own for each rendering: the player's clock and the
  // effects start from zero, so equal input gives equal samples.
  const auto engine = SynthEngine::create(soundFonts_);
  if (!engine) return std::nullopt;
  fluid_synth_t* synth = engine->synth();
  fluid::PlayerPtr player(new_fluid_player(synth));
  if (!player || fluid_player_add_mem(player.get(), midiFile.data(), midiFile.size()) != FLUID_OK ||
      fluid_player_play(player.get()) != FLUID_OK)
    return std::nullopt;

  PcmAudio audio;
  audio.sampleRate = kSynthSampleRate;
  const auto endFrame = static_cast<std::size_t>(std::llround(std::max(0.0, plan.endSeconds) * audio.sampleRate));
  // A ringing end stops one block early, so that no event due at the end itself (the next phrase's first note) starts.
  const std::size_t songFrames =
      plan.fadeOut ? endFrame : (endFrame > 2 * kSynthBlock ? (endFrame / kSynthBlock - 1) * kSynthBlock : 0);
  audio.samples.reserve(2 * (songFrames + static_cast<std::size_t>(kMaxReleaseSeconds * audio.sampleRate)));
  PieceDelivery delivery(sink);
  // A cut song fades over its last seconds; until then every frame is final.
  const auto fadeFrames = static_cast<std::size_t>(kFadeSeconds * audio.sampleRate);
  const std::size_t unfadedFrames = plan.fadeOut ? songFrames - std::min(songFrames, fadeFrames) : songFrames;
  while (audio.frames() < songFrames) {
    renderFrames(synth, std::min(kRenderChunk, songFrames - audio.frames()), audio.samples);
    delivery.deliverUpTo(audio.samples, std::min(audio.frames(), unfadedFrames));
  }
  fluid_player_stop(player.get());

  if (plan.fadeOut) {
    fadeOutEnd(audio, fadeFrames);
  } else {
    fluid_synth_all_notes_off(synth, -1);
    const std::size_t releaseEnd = audio.frames() + static_cast<std::size_t>(kMaxReleaseSeconds * audio.sampleRate);
    const auto releaseFadeFrames = static_cast<std::size_t>(kReleaseFadeSeconds * audio.sampleRate);
    bool rangOut = false;
    while (audio.frames() < releaseEnd && !rangOut) {
      const std::size_t blockStart = audio.samples.size();
      renderFrames(synth, std::min<std::size_t>(512, releaseEnd - audio.frames()), audio.samples);
      rangOut = silentFrom(audio.samples, blockStart);
      // Only a release that lasts to its limit fades, over its last part.
      delivery.deliverUpTo(audio.samples, std::min(audio.frames(), releaseEnd - releaseFadeFrames));
    }
    if (!rangOut) fadeOutEnd(audio, releaseFadeFrames);
  }
  player.reset();
  delivery.deliverUpTo(audio.samples, audio.frames());
  trimLeadingSilence(audio);
  return audio;
}

}  // namespace korvalin
