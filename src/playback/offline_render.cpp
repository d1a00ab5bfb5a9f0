#include "playback/offline_render.h"

#include <fluidsynth.h>

#include "playback/file_bytes.h"
#include "playback/preview_session.h"
#include "playback/synth_engine.h"

namespace korvalin {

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

}  // namespace korvalin
