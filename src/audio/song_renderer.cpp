#include "audio/song_renderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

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
// The first sound rises from silence over this time.
constexpr double kFadeInSeconds = 0.005;
// The DC blocker's corner: far below any note, fast enough to take out an
// offset that a drum's sample carries within a fraction of a second.
constexpr double kDcCornerHz = 5.0;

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

// Rises from 0 to 1 as `position` goes from 0 to 1 (half a cosine period).
double raisedCosine(double position) { return 0.5 - 0.5 * std::cos(M_PI * std::clamp(position, 0.0, 1.0)); }

// Fades the last `frames` frames out along a raised cosine, to silence at the very end.
void fadeOutEnd(PcmAudio& audio, std::size_t frames) {
  const std::size_t total = audio.frames();
  frames = std::min(frames, total);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto gain = static_cast<float>(raisedCosine(static_cast<double>(frames - 1 - i) / static_cast<double>(frames)));
    const std::size_t frame = total - frames + i;
    audio.samples[2 * frame] *= gain;
    audio.samples[2 * frame + 1] *= gain;
  }
}

// Works on each piece of the rendering as it comes, in order, so that the
// result does not depend on the size of the pieces: takes out the offset
// (one-pole DC blocker), finds the first sound and fades it in.
class StartShaper {
 public:
  explicit StartShaper(int sampleRate)
      : pole_(1.0 - 2.0 * M_PI * kDcCornerHz / sampleRate),
        fadeInFrames_(static_cast<std::size_t>(kFadeInSeconds * sampleRate)) {}

  // Shapes the frames from the last call's end up to the end of `samples`.
  void shape(std::vector<float>& samples) {
    const std::size_t frames = samples.size() / 2;
    for (std::size_t i = done_; i < frames; ++i) {
      for (std::size_t ch = 0; ch < 2; ++ch) {
        const double x = samples[2 * i + ch];
        const double y = x - last_[ch] + pole_ * out_[ch];
        last_[ch] = x;
        out_[ch] = y;
        samples[2 * i + ch] = static_cast<float>(y);
      }
      if (!firstSound_ && std::max(std::fabs(samples[2 * i]), std::fabs(samples[2 * i + 1])) >= kSilence)
        firstSound_ = i;
      if (firstSound_ && i - *firstSound_ < fadeInFrames_) {
        const auto gain = static_cast<float>(
            raisedCosine(static_cast<double>(i - *firstSound_) / static_cast<double>(fadeInFrames_)));
        samples[2 * i] *= gain;
        samples[2 * i + 1] *= gain;
      }
    }
    done_ = frames;
  }

  // The frame of the first sound, before it was faded in; nothing while all is silent.
  std::optional<std::size_t> firstSound() const { return firstSound_; }

 private:
  double pole_;
  std::size_t fadeInFrames_;
  std::array<double, 2> last_{};
  std::array<double, 2> out_{};
  std::size_t done_ = 0;
  std::optional<std::size_t> firstSound_;
};

// Hands the final part of a growing rendering to the sink: from the first
// sound on, up to where the caller says nothing will change any more.
class PieceDelivery {
 public:
  PieceDelivery(const RenderedPieceSink& sink, const StartShaper& shaper) : sink_(sink), shaper_(shaper) {}

  void deliverUpTo(const std::vector<float>& samples, std::size_t finalFrames) {
    if (!sink_ || !shaper_.firstSound()) return;
    delivered_ = std::max(delivered_, *shaper_.firstSound());
    if (finalFrames <= delivered_) return;
    sink_(samples.data() + 2 * delivered_, finalFrames - delivered_);
    delivered_ = finalFrames;
  }

 private:
  const RenderedPieceSink& sink_;
  const StartShaper& shaper_;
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
  const auto toFrames = [&audio](double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * audio.sampleRate));
  };
  const std::size_t endFrame = toFrames(plan.endSeconds);
  // A ringing end stops one block early, so that no event due at the end itself (the next phrase's first note) starts.
  const std::size_t songFrames =
      !plan.ringOut ? endFrame : (endFrame > 2 * kSynthBlock ? (endFrame / kSynthBlock - 1) * kSynthBlock : 0);
  const std::size_t releaseFrames = plan.ringOut ? toFrames(plan.releaseSeconds) : 0;
  const std::size_t fadeFrames = toFrames(plan.fadeSeconds);
  audio.samples.reserve(2 * (songFrames + releaseFrames));
  StartShaper shaper(audio.sampleRate);
  PieceDelivery delivery(sink, shaper);
  // A ring tone fades over its last seconds; until then every frame is final.
  const std::size_t unfadedFrames = plan.ringOut ? songFrames : songFrames - std::min(songFrames, fadeFrames);
  while (audio.frames() < songFrames) {
    renderFrames(synth, std::min(kRenderChunk, songFrames - audio.frames()), audio.samples);
    shaper.shape(audio.samples);
    delivery.deliverUpTo(audio.samples, std::min(audio.frames(), unfadedFrames));
  }
  fluid_player_stop(player.get());

  if (!plan.ringOut) {
    fadeOutEnd(audio, fadeFrames);
  } else {
    fluid_synth_all_notes_off(synth, -1);
    const std::size_t releaseEnd = audio.frames() + releaseFrames;
    const std::size_t releaseFadeFrames = std::min(fadeFrames, releaseFrames);
    bool rangOut = false;
    while (audio.frames() < releaseEnd && !rangOut) {
      const std::size_t blockStart = audio.samples.size();
      renderFrames(synth, std::min<std::size_t>(512, releaseEnd - audio.frames()), audio.samples);
      shaper.shape(audio.samples);
      rangOut = silentFrom(audio.samples, blockStart);
      // Only a release that lasts to its limit fades, over its last part.
      delivery.deliverUpTo(audio.samples, std::min(audio.frames(), releaseEnd - releaseFadeFrames));
    }
    if (!rangOut) fadeOutEnd(audio, releaseFadeFrames);
  }
  player.reset();
  delivery.deliverUpTo(audio.samples, audio.frames());
  // Drops the silence before the first sound.
  const std::size_t leading = shaper.firstSound().value_or(audio.frames());
  audio.samples.erase(audio.samples.begin(), audio.samples.begin() + static_cast<std::ptrdiff_t>(2 * leading));
  return audio;
}

}  // namespace korvalin
