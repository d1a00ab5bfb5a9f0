#include "audio_test_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace korvalin::test {
namespace {

constexpr int kC = 36, kG = 21;  // chord numbers of C major and G major
constexpr int kScale[] = {60, 62, 64, 65, 67, 69, 71, 72};

std::string shellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

NotenEintrag event(int id, int wert, int breath = 0) {
  return NotenEintrag{static_cast<std::int16_t>(id), static_cast<std::int16_t>(wert), static_cast<std::int16_t>(breath),
                      0, 0};
}

// The number after `label` in ffmpeg's summary ("-inf" for silence).
double numberAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  if (at == std::string::npos) throw std::runtime_error("no " + label + " in:\n" + text);
  const char* start = text.c_str() + at + label.size();
  while (*start == ' ') ++start;
  if (std::strncmp(start, "-inf", 4) == 0) return -HUGE_VAL;
  char* end = nullptr;
  const double value = std::strtod(start, &end);
  if (end == start) throw std::runtime_error("no number after " + label + " in:\n" + text);
  return value;
}

}  // namespace

SongModel phraseSong(int phrases, int quarters, PhraseEnding ending) {
  SongModel song;
  int melody = 0, chords = 0;
  for (int p = 0; p < phrases; ++p) {
    for (int q = 0; q < quarters; ++q) {
      const bool last = q == quarters - 1;
      const int breath = last && ending == PhraseEnding::BreathMark ? 1 : 0;
      song.Melodie[static_cast<std::size_t>(++melody)] = event(kScale[(p + q) % 8], 4, breath);
      song.Begleitung[static_cast<std::size_t>(++chords)] = event(q % 2 == 0 ? kC : kG, 4, breath);
    }
    if (ending == PhraseEnding::Rest && p + 1 < phrases) {
      song.Melodie[static_cast<std::size_t>(++melody)] = event(0, 2);
      song.Begleitung[static_cast<std::size_t>(++chords)] = event(-1, 2);
    }
  }
  if (melody > kMaxEventIndex || chords > kMaxEventIndex) throw std::invalid_argument("too many events for a song");
  song.MelodieEnde = melody;
  song.BegleitungEnde = chords;
  song.LiedBezeichnung = "EG 001  Testlied";
  song.AtempausenVorhanden = ending == PhraseEnding::BreathMark;
  return song;
}

std::vector<double> phraseSongEnds(int phrases, int quarters, PhraseEnding ending, int breathSlider, int speed) {
  const double secondsPerTick = 60.0 / speed / 240.0;
  const int breathTicks = ending == PhraseEnding::BreathMark ? 6 * breathSlider : 0;
  const int restTicks = ending == PhraseEnding::Rest ? 120 : 0;
  std::vector<double> ends;
  for (int p = 1; p <= phrases; ++p) {
    const int ticks = p * quarters * 240 + (p - 1) * restTicks - (p < phrases ? breathTicks : 0);
    ends.push_back(ticks * secondsPerTick);
  }
  return ends;
}

BuildSettings testSettings(int speed) {
  BuildSettings settings;
  settings.speed = speed;
  settings.breathPause = 5;
  settings.melodyProgram = 19;
  settings.accompanimentProgram = 19;
  settings.accompanimentVolume = 100;
  return settings;
}

std::string runProgram(const std::vector<std::string>& args, int* status, bool withStderr) {
  std::string command;
  for (const auto& arg : args) command += shellQuoted(arg) + " ";
  command += withStderr ? "2>&1" : "2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int result = pclose(pipe);
  if (status) *status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  return output;
}

std::map<std::string, std::string> probe(const std::filesystem::path& file) {
  const std::string output =
      runProgram({"ffprobe", "-v", "error", "-show_entries",
                  "stream=codec_name,profile,sample_rate,channels:stream_tags:format=format_name,duration:format_tags",
                  "-of", "default=noprint_wrappers=1", file.string()});
  std::map<std::string, std::string> fields;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    const std::string line = output.substr(start, end - start);
    const std::size_t eq = line.find('=');
    // Tags stand once with the stream (Ogg) or the file (the others); the first counts.
    if (eq != std::string::npos) fields.emplace(line.substr(0, eq), line.substr(eq + 1));
    start = end + 1;
  }
  return fields;
}

PcmAudio decode(const std::filesystem::path& file, int sampleRate) {
  const std::string bytes = runProgram({"ffmpeg", "-v", "error", "-i", file.string(), "-f", "f32le", "-ac", "2", "-ar",
                                        std::to_string(sampleRate), "-"});
  PcmAudio audio;
  audio.sampleRate = sampleRate;
  audio.samples.resize(bytes.size() / sizeof(float));
  std::memcpy(audio.samples.data(), bytes.data(), audio.samples.size() * sizeof(float));
  return audio;
}

LoudnessReading measureWithFfmpeg(const std::filesystem::path& file) {
  const std::string output = runProgram(
      {"ffmpeg", "-nostats", "-hide_banner", "-i", file.string(), "-af", "ebur128=peak=true", "-f", "null", "-"},
      nullptr, true);
  const std::size_t summary = output.rfind("Summary:");
  if (summary == std::string::npos) throw std::runtime_error("ffmpeg gave no loudness summary:\n" + output);
  const std::string text = output.substr(summary);
  LoudnessReading reading;
  reading.integrated = numberAfter(text, "I:");
  reading.truePeak = numberAfter(text, "Peak:");
  return reading;
}

std::vector<double> shortTermLoudness(const std::filesystem::path& file) {
  const std::string output = runProgram(
      {"ffmpeg", "-nostats", "-hide_banner", "-i", file.string(), "-af", "ebur128", "-f", "null", "-"}, nullptr, true);
  std::vector<double> values;
  const std::size_t summary = output.rfind("Summary:");
  for (std::size_t at = output.find(" S:"); at != std::string::npos && at < summary; at = output.find(" S:", at + 3))
    values.push_back(numberAfter(output.substr(at, 32), "S:"));
  return values;
}

double rms(const PcmAudio& audio, double from, double to) {
  const auto first = static_cast<std::size_t>(std::max(0.0, from) * audio.sampleRate);
  const auto last = std::min(audio.frames(), static_cast<std::size_t>(std::max(0.0, to) * audio.sampleRate));
  if (last <= first) return 0;
  double sum = 0;
  for (std::size_t i = 2 * first; i < 2 * last; ++i) sum += static_cast<double>(audio.samples[i]) * audio.samples[i];
  return std::sqrt(sum / static_cast<double>(2 * (last - first)));
}

double firstSoundSeconds(const PcmAudio& audio, double level) {
  for (std::size_t i = 0; i < audio.samples.size(); ++i)
    if (std::fabs(audio.samples[i]) >= level) return static_cast<double>(i / 2) / audio.sampleRate;
  return -1;
}

}  // namespace korvalin::test
