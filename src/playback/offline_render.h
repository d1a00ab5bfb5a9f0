#pragma once

#include <filesystem>
#include <memory>
#include <vector>

namespace korvalin {

class PreviewSession;
class SynthEngine;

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

}  // namespace korvalin
