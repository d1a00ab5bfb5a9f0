#pragma once

#include <cstddef>
#include <memory>
#include <optional>

namespace korvalin {

// Measures the integrated loudness (EBU R 128) of a stereo sound that is
// handed over piece by piece, on a thread of its own, so that the measuring
// keeps pace with the rendering on a second core. The result equals
// measuring the joined pieces at once.
class BackgroundLoudnessMeter {
 public:
  explicit BackgroundLoudnessMeter(int sampleRate);
  ~BackgroundLoudnessMeter();
  BackgroundLoudnessMeter(const BackgroundLoudnessMeter&) = delete;
  BackgroundLoudnessMeter& operator=(const BackgroundLoudnessMeter&) = delete;

  // Takes a copy of `frames` interleaved stereo frames.
  void add(const float* samples, std::size_t frames);

  // Waits for the pieces handed over and gives their integrated loudness in
  // LUFS (-inf for silence). Nothing when the meter could not measure them.
  std::optional<double> finish();

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace korvalin
