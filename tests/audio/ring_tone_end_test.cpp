#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "audio/audio_export.h"
#include "audio/phrase_ends.h"
#include "audio_test_support.h"
#include "midi/preview_file.h"
#include "temp_dir.h"

namespace korvalin::test {
namespace {

// Sounds of every kind: a held organ, a decaying piano, struck marimba and
// timpani (whose samples carry an offset); melody alone and with accompaniment.
struct Sound {
  const char* name;
  int program;
  MidiArt art;
};
const Sound kSounds[] = {
    {"organ", 19, MidiArt::Polyphon},
    {"piano, melody only", 0, MidiArt::Monophon},
    {"marimba", 12, MidiArt::Polyphon},
    {"timpani", 47, MidiArt::Polyphon},
};

// Songs longer than a ring tone: with a rest in every voice after each
// phrase, and with phrases that run into each other.
struct Song {
  const char* name;
  SongModel model;
  BuildSettings settings;
};
std::vector<Song> songs(const Sound& sound) {
  BuildSettings settings = testSettings(100);
  settings.melodyProgram = settings.accompanimentProgram = sound.program;
  BuildSettings legato = settings;
  legato.breathPause = 0;
  return {{"rests", phraseSong(12, 8, PhraseEnding::Rest), settings},
          {"no rest", phraseSong(6, 16, PhraseEnding::BreathMark), legato}};
}

const SongRenderer& renderer() {
  static const SongRenderer instance({kSmallSoundFont});
  return instance;
}

// Root mean square of each 10-ms block, in dB.
std::vector<double> blockLevels(const PcmAudio& audio) {
  std::vector<double> levels;
  for (double t = 0; t + 0.01 <= audio.seconds(); t += 0.01) levels.push_back(20 * std::log10(rms(audio, t, t + 0.01) + 1e-12));
  return levels;
}

// The ring tone is the whole song, rendered the same way, until the fade
// begins; then it falls smoothly (no step of more than 3 dB in 10 ms) to -30 dB
// and below, and it ends in a rest of every voice or faded out to silence.
TEST(RingToneEnd, FadesLikeTheSong) {
  for (const Sound& sound : kSounds) {
    for (const Song& song : songs(sound)) {
      SCOPED_TRACE(testing::Message() << sound.name << ", " << song.name);
      const auto image =
          zMidiDatenErmitteln(song.model, song.settings, composeCopyright(song.model.LiedBezeichnung), sound.art);
      ASSERT_TRUE(image);
      const auto times = findSongTimes(song.model, *image);
      ASSERT_TRUE(times);
      const CutPlan plan = planCut(*times, ExportLength::RingTone);
      const auto ring = renderer().render(*image, plan);
      const auto whole = renderer().render(*image, planCut(*times, ExportLength::WholeSong));
      ASSERT_TRUE(ring && whole);
      EXPECT_LE(ring->seconds(), kRingToneSeconds);
      const bool inRest = std::any_of(times->rests.begin(), times->rests.end(), [&](const SongTimes::Rest& r) {
        return r.start <= plan.endSeconds && plan.endSeconds < r.end;
      });
      EXPECT_EQ(inRest, std::string(song.name) == "rests") << "cut at " << plan.endSeconds << " s";

      const auto ringLevels = blockLevels(*ring);
      const auto wholeLevels = blockLevels(*whole);
      const auto fadeStart = static_cast<std::size_t>((ring->seconds() - plan.fadeSeconds) / 0.01);
      for (std::size_t i = 0; i + 1 < fadeStart; ++i)
        if (wholeLevels[i] > -80) {
          ASSERT_NEAR(ringLevels[i], wholeLevels[i], 0.01) << "block " << i;
        }
      double last = 0;
      bool reached = false;
      for (std::size_t i = fadeStart; i < ringLevels.size() && !reached; ++i) {
        if (wholeLevels[i] < -80) continue;
        const double ratio = ringLevels[i] - wholeLevels[i];
        EXPECT_GT(ratio, last - 3.0) << "step at block " << i;
        last = ratio;
        reached = ratio < -30;
      }
      const double end = ring->seconds();
      EXPECT_TRUE(reached || rms(*ring, end - 0.01, end) < 1e-3 * rms(*ring, end - plan.fadeSeconds, end))
          << "the fade must fall below -30 dB or end in silence";
    }
  }
}

// The files as a phone gets them, measured by ffmpeg: ring tones at -10 LUFS
// and whole songs at -14 LUFS, true peaks at most -1 dBTP, no offset, no step
// at the start, at most 30 s. Struck sounds whose peaks stand out more than
// the limiter may take away stay below, as loud as the peak limit lets them.
TEST(RingToneEnd, HeardAndStartsClean) {
  for (const Sound& sound : kSounds) {
    for (const ExportLength length : {ExportLength::RingTone, ExportLength::WholeSong}) {
      for (const AudioFormat format : {AudioFormat::Wav, AudioFormat::M4r}) {
        if (length == ExportLength::WholeSong && format == AudioFormat::M4r) continue;
        const bool ringTone = length == ExportLength::RingTone;
        SCOPED_TRACE(testing::Message() << sound.name << (ringTone ? ", ring tone, " : ", whole song, ")
                                        << formatName(format));
        const Song song = songs(sound).front();
        TempDir dir;
        const auto file = dir.file("ton" + std::string(formatExtension(format)));
        ASSERT_EQ(saveSongFile(song.model, song.settings, {sound.art, format, length}, renderer(), file),
                  SongFileResult::Written);
        const LoudnessReading reading = measureWithFfmpeg(file);
        const double target = ringTone ? kRingToneLoudness : kWholeSongLoudness;
        EXPECT_LE(reading.truePeak, kTruePeakLimit);
        if (reading.integrated < target - 0.5) {
          // Only when the limiter took away all it may: the peaks stand at the limit.
          EXPECT_GE(reading.truePeak, kTruePeakLimit - 1.0) << "quiet at " << reading.integrated << " LUFS";
        } else {
          EXPECT_LE(reading.integrated, target + 0.5);
        }
        const PcmAudio audio = decode(file);
        if (ringTone) {
          EXPECT_LE(audio.seconds(), kRingToneSeconds);
        }
        for (std::size_t channel = 0; channel < 2; ++channel) {
          double sum = 0;
          for (std::size_t i = channel; i < audio.samples.size(); i += 2) sum += audio.samples[i];
          EXPECT_LT(std::fabs(sum / static_cast<double>(audio.frames())), 1e-3) << "offset of channel " << channel;
        }
        if (format == AudioFormat::Wav) {
          EXPECT_LT(std::max(std::fabs(audio.samples[0]), std::fabs(audio.samples[1])), 1e-3);
          EXPECT_LT(std::fabs(*std::max_element(audio.samples.begin(), audio.samples.begin() + 2 * 22,
                                                [](float a, float b) { return std::fabs(a) < std::fabs(b); })),
                    0.05f);
        }
      }
    }
  }
}

}  // namespace
}  // namespace korvalin::test
