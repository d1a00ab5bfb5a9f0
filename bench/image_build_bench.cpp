#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "midi/midi_builder.h"
#include "midi/preview_file.h"
#include "songdata/song_model.h"

namespace korvalin::bench {
namespace {

// The polyphonic image of the longest song a record can hold (ties, rests,
// breath pauses and four-note chords), as a preview builds it.
void BM_PolyphonicImage_FullSong(benchmark::State& state) {
  SongModel song;
  song.open(fullSong(), "EG 316  Lobe den Herren");
  const BuildSettings settings{.speed = 100, .transposition = 2, .breathPause = song.defaultBreathSlider(),
                               .melodyProgram = 19, .accompanimentProgram = 19, .accompanimentVolume = 100};
  const std::string copyright = composeCopyright(song.LiedBezeichnung);
  std::size_t size = 0;
  for (auto _ : state) {
    auto image = zMidiDatenErmitteln(song, settings, copyright, MidiArt::Polyphon);
    if (!image) {
      state.SkipWithError("the image could not be built");
      return;
    }
    size = image->size();
    benchmark::DoNotOptimize(image);
  }
  state.counters["image_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PolyphonicImage_FullSong)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace korvalin::bench
