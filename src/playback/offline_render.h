#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace korvalin {

class PreviewSession;
class SynthEngine;

// Sound rendered into memory.
struct RenderedAudio {
  std::vector<float> samples;  // stereo, interleaved: left, right, left, ...
  int sampleRate = 0;
  std::size_t songFrames = 0;  // frames until the end of the file; then the last notes fade

  std::size_t frames() const { return samples.size() / 2; }
  double seconds(std::size_t frameCount) const { return static_cast<double>(frameCount) / sampleRate; }
};

// The synthesizer of the preview without a sound card: it plays a preview
// exactly as FluidSynthPlayer does and renders it into memory on demand.
class OfflineSynth {
 public:
  // Nothing when none of `soundFonts` loads.
  static std::unique_ptr<OfflineSynth> create(const std::vector<std::filesystem::path>& soundFonts);
  ~OfflineSynth();

  OfflineSynth(const OfflineSynth&) = delete;
  OfflineSynth& operator=(const OfflineSynth&) = delete;

  // Closes any preview, then reads `file`, opens and plays it. False when it
  // cannot be read or opened.
  bool start(const std::filesystem::path& file);
  // Closes the preview.
  void stop();
  // The preview has played to the end of its file, or none is open.
  bool finished() const;
  // Renders the next `frames` frames and appends them to `out`.
  void render(int frames, std::vector<float>& out);
  int sampleRate() const;

 private:
  explicit OfflineSynth(std::unique_ptr<SynthEngine> engine);

  std::unique_ptr<SynthEngine> engine_;
  std::unique_ptr<PreviewSession> session_;
};

// Renders a MIDI file from its beginning to its end and the fading of its
// last notes (at most `tailSeconds`). Stops after `maxSeconds` in any case.
// Nothing when the SoundFont does not load or the file cannot be read.
std::optional<RenderedAudio> renderMidiFile(const std::filesystem::path& file, const std::filesystem::path& soundFont,
                                            double tailSeconds = 3.0, double maxSeconds = 1200.0);

}  // namespace korvalin
