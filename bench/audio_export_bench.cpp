#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "audio/audio_encoder.h"
#include "audio/audio_export.h"
#include "audio/loudness.h"
#include "audio/phrase_ends.h"
#include "bench_support.h"
#include "midi/preview_file.h"
#include "playback/synth_engine.h"
#include "song_lookup.h"
#include "songdata/catalogue.h"
#include "songdata/song_record.h"

// Audio export of a ring tone: our render and encode in one process against
// the same job done by the fluidsynth and ffmpeg programs. The song is EG 46,
// whose ring tone is the whole song (29 s at its own speed), so that both
// render the same MIDI file from start to end with the same SoundFont.
namespace korvalin::bench {
namespace {

const std::filesystem::path kFluidR3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
constexpr int kSongNumber = 46;

struct BenchSong {
  SongModel model;
  BuildSettings settings;
};

std::optional<BenchSong> songWithKey(const Catalogue& catalogue, std::int32_t key, const std::string& caption) {
  const auto position = catalogue.songPosition(Hymnal::Eg, key);
  if (!position) return std::nullopt;
  const auto read = readSongRecord(KORVALIN_BENCH_DATA_FILE, *position);
  if (read.status != SongReadStatus::Ok) return std::nullopt;
  BenchSong song;
  song.model.open(read.record, caption);
  song.settings = {.speed = song.model.defaultSpeedSlider(), .transposition = 0,
                   .breathPause = song.model.defaultBreathSlider(), .melodyProgram = 19,
                   .accompanimentProgram = 19, .accompanimentVolume = 100};
  return song;
}

std::optional<BenchSong> bundledSong(int number) {
  const auto catalogue = readCatalogue(KORVALIN_BENCH_DATA_FILE);
  if (!catalogue) return std::nullopt;
  const auto ref = cli::findSong(*catalogue, Hymnal::Eg, {cli::SongArgument::Kind::Number, number});
  if (!ref) return std::nullopt;
  return songWithKey(*catalogue, ref->key, ref->caption);
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Processor time of this process and of the programs it has waited for, in milliseconds.
double cpuMilliseconds() {
  double total = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage{};
    getrusage(who, &usage);
    for (const timeval& t : {usage.ru_utime, usage.ru_stime})
      total += static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  }
  return total;
}

// Times each iteration and reports the medians in milliseconds: the clock on
// the wall, and the processor time (which other work on a busy machine disturbs less).
class Stopwatch {
 public:
  void start() {
    begin_ = std::chrono::steady_clock::now();
    cpuBegin_ = cpuMilliseconds();
  }
  void stop() {
    laps_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin_).count());
    cpuLaps_.push_back(cpuMilliseconds() - cpuBegin_);
  }
  void report(benchmark::State& state) const {
    state.counters["median_ms"] = median(laps_);
    state.counters["median_cpu_ms"] = median(cpuLaps_);
  }

 private:
  std::chrono::steady_clock::time_point begin_;
  double cpuBegin_ = 0;
  std::vector<double> laps_, cpuLaps_;
};

AudioFormat formatArg(const benchmark::State& state) {
  return state.range(0) == 0 ? AudioFormat::Mp3 : AudioFormat::M4r;
}

// Image, render with FluidR3 (loaded for each file, as the command-line tool
// does), cut, loudness, encoding: the whole file in memory.
void BM_RingTone_RenderAndEncode(benchmark::State& state) {
  const auto song = bundledSong(kSongNumber);
  if (!song) return state.SkipWithError("the bundled song is missing");
  const SongRenderer renderer({kFluidR3});
  const SongExportChoice choice{MidiArt::Polyphon, formatArg(state), ExportLength::RingTone};
  Stopwatch watch;
  for (auto _ : state) {
    watch.start();
    const auto file = buildSongFile(song->model, song->settings, choice, renderer);
    watch.stop();
    if (!file) return state.SkipWithError("the audio file was not built");
  }
  watch.report(state);
}
BENCHMARK(BM_RingTone_RenderAndEncode)->ArgName("m4r")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same job with the programs: fluidsynth renders the preview's MIDI file
// to a WAV file, ffmpeg encodes it.
void BM_RingTone_FluidSynthAndFfmpegPrograms(benchmark::State& state) {
  const auto song = bundledSong(kSongNumber);
  if (!song) return state.SkipWithError("the bundled song is missing");
  ScratchFolder folder;
  const auto midi = folder.path() / "song.mid";
  const auto wav = folder.path() / "song.wav";
  const bool mp3 = formatArg(state) == AudioFormat::Mp3;
  const auto out = folder.path() / (mp3 ? "song.mp3" : "song.m4r");
  if (VorspielDateiErstellen(song->model, song->settings, MidiArt::Polyphon, midi) != PreviewResult::Written)
    return state.SkipWithError("the MIDI file was not written");
  const std::vector<std::string> render = {"-ni", "-q", "-r", "44100", "-F", wav.string(), kFluidR3.string(),
                                           midi.string()};
  std::vector<std::string> encode = {"-v", "error", "-y", "-i", wav.string(), "-c:a"};
  // The encoders with the settings our files use.
  if (mp3) encode.insert(encode.end(), {"libmp3lame", "-b:a", "192k", "-compression_level", "7", out.string()});
  else encode.insert(encode.end(), {"aac", "-aac_coder", "fast", "-b:a", "192k", "-f", "ipod", out.string()});
  Stopwatch watch;
  for (auto _ : state) {
    watch.start();
    const bool done = runProgram("fluidsynth", render) == 0 && runProgram("ffmpeg", encode) == 0;
    watch.stop();
    if (!done) return state.SkipWithError("fluidsynth or ffmpeg failed (are the programs installed?)");
  }
  watch.report(state);
}
BENCHMARK(BM_RingTone_FluidSynthAndFfmpegPrograms)
    ->ArgName("m4r")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole job as a user starts it: `korvalin-cli export eg 46 --format mp3|m4r`,
// a process of its own with the data file read and the SoundFont loaded.
void BM_RingTone_CliProcess(benchmark::State& state) {
  ScratchFolder folder;
  const bool mp3 = formatArg(state) == AudioFormat::Mp3;
  const std::vector<std::string> args = {"--data", KORVALIN_BENCH_DATA_FILE, "export", "eg", std::to_string(kSongNumber),
                                         "--format", mp3 ? "mp3" : "m4r", "-o",
                                         (folder.path() / (mp3 ? "song.mp3" : "song.m4r")).string()};
  Stopwatch watch;
  for (auto _ : state) {
    watch.start();
    const int status = runProgram(KORVALIN_BENCH_CLI, args);
    watch.stop();
    if (status != 0) return state.SkipWithError("korvalin-cli export failed");
  }
  watch.report(state);
}
BENCHMARK(BM_RingTone_CliProcess)->ArgName("m4r")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stages of BM_RingTone_RenderAndEncode one by one.
void BM_RingToneStage_LoadSoundFont(benchmark::State& state) {
  for (auto _ : state) {
    auto engine = SynthEngine::create({kFluidR3});
    if (!engine) return state.SkipWithError("FluidR3 does not load");
    benchmark::DoNotOptimize(engine.get());
  }
}
BENCHMARK(BM_RingToneStage_LoadSoundFont)->Unit(benchmark::kMillisecond);

struct RenderedRingTone {
  std::string image;
  CutPlan plan;
  PcmAudio audio;
};

std::optional<RenderedRingTone> renderedRingTone(const BenchSong& song, const SongRenderer& renderer) {
  const auto image = zMidiDatenErmitteln(song.model, song.settings, composeCopyright(song.model.LiedBezeichnung),
                                         MidiArt::Polyphon);
  if (!image) return std::nullopt;
  const auto times = findSongTimes(song.model, *image);
  if (!times) return std::nullopt;
  RenderedRingTone result{*image, planCut(*times, ExportLength::RingTone), {}};
  auto audio = renderer.render(result.image, result.plan);
  if (!audio) return std::nullopt;
  result.audio = std::move(*audio);
  return result;
}

void BM_RingToneStage_Render(benchmark::State& state) {
  const auto song = bundledSong(kSongNumber);
  const SongRenderer renderer({kFluidR3});
  const auto ringTone = song ? renderedRingTone(*song, renderer) : std::nullopt;
  if (!ringTone) return state.SkipWithError("the ring tone was not rendered");
  for (auto _ : state) benchmark::DoNotOptimize(renderer.render(ringTone->image, ringTone->plan));
  state.counters["audio_s"] = ringTone->audio.seconds();
}
BENCHMARK(BM_RingToneStage_Render)->Unit(benchmark::kMillisecond);

void BM_RingToneStage_Loudness(benchmark::State& state) {
  const auto song = bundledSong(kSongNumber);
  const auto ringTone = song ? renderedRingTone(*song, SongRenderer({kFluidR3})) : std::nullopt;
  if (!ringTone) return state.SkipWithError("the ring tone was not rendered");
  for (auto _ : state) {
    PcmAudio audio = ringTone->audio;
    benchmark::DoNotOptimize(normaliseLoudness(audio, kRingToneLoudness));
  }
}
BENCHMARK(BM_RingToneStage_Loudness)->Unit(benchmark::kMillisecond);

void BM_RingToneStage_Encode(benchmark::State& state) {
  const auto song = bundledSong(kSongNumber);
  auto ringTone = song ? renderedRingTone(*song, SongRenderer({kFluidR3})) : std::nullopt;
  if (!ringTone || !normaliseLoudness(ringTone->audio, kRingToneLoudness)) return state.SkipWithError("the ring tone was not rendered");
  for (auto _ : state) benchmark::DoNotOptimize(encodeAudio(ringTone->audio, formatArg(state), {"EG 46"}));
}
BENCHMARK(BM_RingToneStage_Encode)->ArgName("m4r")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Not a timing: what the limiter does to every bundled EG song's ring tone
// with organ (program 19) and with piano (program 0), and how long the ring
// tones are. Counters: the median and the largest of the songs' worst gain
// reduction, the median of their median reduction, the share of the time it
// acts, and the shortest, median and longest length in seconds.
void BM_AllEgRingTones_Figures(benchmark::State& state) {
  const auto catalogue = readCatalogue(KORVALIN_BENCH_DATA_FILE);
  if (!catalogue) return state.SkipWithError("the data file is missing");
  const SongRenderer renderer({kFluidR3});
  const int program = static_cast<int>(state.range(0));
  std::vector<double> worst, medians, shares, lengths;
  for (auto _ : state) {
    const SongList& list = catalogue->list(Hymnal::Eg, SortOrder::ByNumber);
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list.keys[i] == 0) continue;
      auto song = songWithKey(*catalogue, list.keys[i], list.texts[i]);
      if (!song) continue;
      song->settings.melodyProgram = song->settings.accompanimentProgram = program;
      LimiterReport report;
      const auto audio = renderSongAudio(song->model, song->settings, MidiArt::Polyphon, ExportLength::RingTone,
                                         renderer, &report);
      if (!audio) return state.SkipWithError("a ring tone was not built");
      worst.push_back(report.worstDb);
      medians.push_back(report.medianDb);
      shares.push_back(report.share);
      lengths.push_back(audio->seconds());
    }
  }
  state.counters["songs"] = static_cast<double>(lengths.size());
  state.counters["gr_worst_median_db"] = median(worst);
  state.counters["gr_worst_max_db"] = *std::max_element(worst.begin(), worst.end());
  state.counters["gr_median_median_db"] = median(medians);
  state.counters["gr_share_median"] = median(shares);
  state.counters["length_min_s"] = *std::min_element(lengths.begin(), lengths.end());
  state.counters["length_median_s"] = median(lengths);
  state.counters["length_max_s"] = *std::max_element(lengths.begin(), lengths.end());
}
BENCHMARK(BM_AllEgRingTones_Figures)->ArgName("program")->Arg(19)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

// `korvalin-cli export eg --all --format mp3`: every bundled EG song as an MP3 ring tone.
void BM_ExportAll_Mp3_Process(benchmark::State& state) {
  ScratchFolder out;
  const std::vector<std::string> args = {"--data", KORVALIN_BENCH_DATA_FILE, "export", "eg", "--all",
                                         "--format", "mp3", "--out-dir", out.path().string()};
  for (auto _ : state) {
    if (runProgram(KORVALIN_BENCH_CLI, args) != 0) return state.SkipWithError("korvalin-cli export --all failed");
  }
}
BENCHMARK(BM_ExportAll_Mp3_Process)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace korvalin::bench
