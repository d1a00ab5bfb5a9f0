#include "playback_test_support.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "midi/preview_file.h"
#include "playback/offline_render.h"
#include "temp_dir.h"

namespace korvalin::test {

SongModel littleSong() {
  const int melody[] = {67, 67, 69, 71, 72, 71, 69, 67};
  SongModel song;
  for (int i = 0; i < 8; ++i) song.Melodie[i + 1] = NotenEintrag{static_cast<std::int16_t>(melody[i]), 4, 0, 0, 0};
  song.Begleitung[1] = NotenEintrag{36, 16, 0, 0, 0};  // C major
  song.Begleitung[2] = NotenEintrag{21, 16, 0, 0, 0};  // G major
  song.MelodieEnde = 8;
  song.BegleitungEnde = 2;
  song.LiedBezeichnung = "EG 001  Kleines Lied";
  return song;
}

double secondsOf(int sixteenths, int speed) { return sixteenths / 4.0 * 60.0 / speed; }

void writeImage(const SongModel& song, const BuildSettings& settings, MidiArt art, const std::filesystem::path& path) {
  const auto image = zMidiDatenErmitteln(song, settings, composeCopyright(song.LiedBezeichnung), art);
  if (!image) throw std::runtime_error("the image could not be built");
  writeBytes(path, *image);
}

StderrCapture::StderrCapture() {
  std::fflush(stderr);
  file_ = std::tmpfile();
  savedFd_ = dup(STDERR_FILENO);
  if (file_ == nullptr || savedFd_ < 0 || dup2(fileno(file_), STDERR_FILENO) < 0)
    throw std::runtime_error("cannot capture stderr");
}

StderrCapture::~StderrCapture() {
  finish();
  if (file_ != nullptr) std::fclose(file_);
}

std::string StderrCapture::finish() {
  if (savedFd_ < 0) return {};
  std::fflush(stderr);
  dup2(savedFd_, STDERR_FILENO);
  close(savedFd_);
  savedFd_ = -1;
  std::string text;
  std::rewind(file_);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) text.append(buffer, n);
  return text;
}

namespace {

constexpr int kBlockFrames = 512;
// About -80 dB: the fading is over.
constexpr float kSilence = 1e-4f;

bool silentFrom(const std::vector<float>& samples, std::size_t first) {
  return std::all_of(samples.begin() + static_cast<std::ptrdiff_t>(first), samples.end(),
                     [](float s) { return std::fabs(s) < kSilence; });
}

}  // namespace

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

}  // namespace korvalin::test
