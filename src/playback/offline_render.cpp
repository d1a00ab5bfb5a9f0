#include "playback/offline_render.h"

#include <algorithm>
#include <cmath>

#include "playback/file_bytes.h"
#include "playback/preview_session.h"
#include "playback/synth_engine.h"

namespace korvalin {
namespace {

constexpr int kBlockFrames = 512;
// About -80 dB: the fading is over.
constexpr float kSilence = 1e-4f;

bool silentFrom(const std::vector<float>& samples, std::size_t first) {
  return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(first), samples.end(),
                     [](float s) { return std::fabs(s) < kSilence; });
}

}  // namespace

std::unique_ptr<OfflineSynth> OfflineSynth::create(const std::vector<std::filesystem::path>& soundFonts) {
  auto engine = SynthEngine::create(soundFonts);
  if (!engine) return nullptr;
  return std::unique_ptr<OfflineSynth>(new OfflineSynth(std::move(engine)));
}

OfflineSynth::OfflineSynth(std::unique_ptr<SynthEngine> engine) : engine_(std::move(engine)) {}

OfflineSynth::~OfflineSynth() { stop(); }

bool OfflineSynth::start(const std::filesystem::path& file) {
  stop();
  const auto midiFile = readFileBytes(file);
  if (!midiFile) return false;
  session_ = PreviewSession::open(*engine_, *midiFile);
  if (!session_) return false;
  session_->play();
  return true;
}

void OfflineSynth::stop() { session_.reset(); }

bool OfflineSynth::finished() const { return !session_ || session_->reachedEnd(); }

void OfflineSynth::render(int frames, std::vector<float>& out) {
  const std::size_t first = out.size();
  out.resize(first + 2 * static_cast<std::size_t>(frames));
  float* block = out.data() + first;
  fluid_synth_write_float(engine_->synth(), frames, block, 0, 2, block, 1, 2);
}

int OfflineSynth::sampleRate() const { return kSynthSampleRate; }

std::optional<RenderedAudio> renderMidiFile(const std::filesystem::path& file, const std::filesystem::path& soundFont,
                                            double tailSeconds, double maxSeconds) {
  auto synth = OfflineSynth::create({soundFont});
  if (!synth || !synth->start(file)) return std::nullopt;
  RenderedAudio audio;
  audio.sampleRate = synth->sampleRate();
  const auto limit = static_cast<std::size_t>(maxSeconds * audio.sampleRate);
  while (!synth->finished() && audio.frames() < limit) synth->render(kBlockFrames, audio.samples);
  audio.songFrames = audio.frames();
  const std::size_t tailLimit = audio.frames() + static_cast<std::size_t>(tailSeconds * audio.sampleRate);
  while (audio.frames() < tailLimit) {
    const std::size_t blockStart = audio.samples.size();
    synth->render(kBlockFrames, audio.samples);
    if (silentFrom(audio.samples, blockStart)) break;
  }
  return audio;
}

}  // namespace korvalin
