#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench_support.h"
#include "midi/midi_builder.h"
#include "midi/preview_file.h"
#include "playback/fluidsynth_player.h"
#include "playback/offline_render.h"
#include "songdata/song_model.h"

namespace korvalin::bench {
namespace {

const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"};

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(p * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// The program's own share of the delay between a click on a start button and
// the first sound, with the SoundFont loaded: close the preview, build the
// image, write Temp.mid, open and play it, then render until the first sample
// that is not zero. The build machines have no sound card, so the synthesizer
// renders into memory in its own blocks of 64 frames, as the audio thread
// would; the sound card's buffer (two periods of 512 frames) comes on top.
// Argument: 0 for FluidR3_GM (what the program loads), 1 for TimGM6mb.
void BM_ClickToFirstSound(benchmark::State& state) {
  auto synth = OfflineSynth::create({kSoundFonts[state.range(0)]});
  if (!synth) {
    state.SkipWithError("the SoundFont does not load");
    return;
  }
  ScratchFolder folder;
  const auto preview = folder.path() / kVorspielDatei;
  SongModel song;
  song.open(fullSong(), "EG 316  Lobe den Herren");
  const BuildSettings settings{.speed = song.defaultSpeedSlider(), .transposition = 0,
                               .breathPause = song.defaultBreathSlider(), .melodyProgram = 19,
                               .accompanimentProgram = 19, .accompanimentVolume = 100};

  constexpr int kBlock = 64;
  std::vector<float> samples;
  std::vector<double> latencies;
  for (auto _ : state) {
    const auto click = std::chrono::steady_clock::now();
    synth->stop();
    if (VorspielDateiErstellen(song, settings, MidiArt::Polyphon, preview) != PreviewResult::Written ||
        !synth->start(preview)) {
      state.SkipWithError("the preview could not be written or opened");
      return;
    }
    bool sounds = false;
    for (int rendered = 0; !sounds && rendered < synth->sampleRate(); rendered += kBlock) {
      samples.clear();
      synth->render(kBlock, samples);
      sounds = std::any_of(samples.begin(), samples.end(), [](float s) { return s != 0.0f; });
    }
    latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - click).count());
    if (!sounds) {
      state.SkipWithError("the preview stays silent");
      return;
    }
  }
  state.counters["median_ms"] = percentile(latencies, 0.5);
  state.counters["p90_ms"] = percentile(latencies, 0.9);
  state.counters["max_ms"] = percentile(latencies, 1.0);
}
BENCHMARK(BM_ClickToFirstSound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The time the window's thread spends in the player's start() for a written
// preview: close, read the file, open it, look for the sound card, play. On a
// machine without one this includes the failing attempts to reach it.
void BM_PlayerStartCall(benchmark::State& state) {
  FluidSynthPlayer player;
  player.loadSoundFontInBackground();
  player.waitForSoundFont();
  if (player.soundFontState() != FluidSynthPlayer::SoundFontState::Ready) {
    state.SkipWithError("no SoundFont");
    return;
  }
  ScratchFolder folder;
  const auto preview = folder.path() / kVorspielDatei;
  SongModel song;
  song.open(fullSong(), "EG 316  Lobe den Herren");
  if (VorspielDateiErstellen(song, BuildSettings{}, MidiArt::Polyphon, preview) != PreviewResult::Written) {
    state.SkipWithError("the preview could not be written");
    return;
  }
  for (auto _ : state) player.start(preview);
  player.stop();
}
BENCHMARK(BM_PlayerStartCall)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace korvalin::bench
