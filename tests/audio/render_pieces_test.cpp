#include <gtest/gtest.h>

#include <latch>
#include <optional>
#include <thread>
#include <vector>

#include "audio/background_loudness.h"
#include "audio/loudness.h"
#include "audio/phrase_ends.h"
#include "audio/song_renderer.h"
#include "audio_test_support.h"
#include "midi/preview_file.h"

namespace korvalin::test {
namespace {

// The pieces a rendering hands over while it goes on are exactly the sound
// it returns, for a ring tone faded at its end and a whole song that rings out; the
// loudness measured from the pieces on a second core is the loudness of the
// whole sound.
TEST(RenderPieces, JoinToTheWholeSound) {
  struct Case {
    const char* name;
    int phrases, quarters;
    PhraseEnding ending;
    ExportLength length;
    std::optional<CutPlan> plan;  // nothing: the song's own cut
  };
  const Case cases[] = {
      {"cut within the first phrase, faded", 3, 48, PhraseEnding::Rest, ExportLength::RingTone, {}},
      {"ends in a rest, faded", 24, 4, PhraseEnding::BreathMark, ExportLength::RingTone, {}},
      {"whole song, rings out", 4, 4, PhraseEnding::BreathMark, ExportLength::WholeSong, {}},
      {"silence only", 1, 4, PhraseEnding::Rest, ExportLength::RingTone, CutPlan{.endSeconds = 0.0}},
  };
  const SongRenderer renderer({kSmallSoundFont});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SongModel song = phraseSong(c.phrases, c.quarters, c.ending);
    const auto image = zMidiDatenErmitteln(song, testSettings(50), composeCopyright(song.LiedBezeichnung),
                                           MidiArt::Polyphon);
    ASSERT_TRUE(image);
    const auto times = findSongTimes(song, *image);
    ASSERT_TRUE(times);
    const CutPlan plan = c.plan.value_or(planCut(*times, c.length));

    std::vector<float> joined;
    BackgroundLoudnessMeter meter(44100);
    const auto audio = renderer.render(*image, plan, [&](const float* samples, std::size_t frames) {
      joined.insert(joined.end(), samples, samples + 2 * frames);
      meter.add(samples, frames);
    });
    ASSERT_TRUE(audio);
    EXPECT_TRUE(joined == audio->samples) << joined.size() << " pieces' samples, " << audio->samples.size()
                                          << " returned";
    const auto measuredAfter = measureLoudness(*audio);
    const auto measuredMeanwhile = meter.finish();
    if (audio->frames() == 0) continue;
    ASSERT_TRUE(measuredAfter && measuredMeanwhile);
    EXPECT_DOUBLE_EQ(*measuredMeanwhile, measuredAfter->integrated);
  }
}

// Songs rendered side by side from the start of the program sound alike: the
// synthesizers made at the same moment are all set up in full.
TEST(RenderPieces, SideBySideSoundAlike) {
  const SongModel song = phraseSong(2, 4, PhraseEnding::Rest);
  const auto image =
      zMidiDatenErmitteln(song, testSettings(50), composeCopyright(song.LiedBezeichnung), MidiArt::Polyphon);
  ASSERT_TRUE(image);
  const auto times = findSongTimes(song, *image);
  ASSERT_TRUE(times);
  const CutPlan plan = planCut(*times, ExportLength::RingTone);
  constexpr int kRenderings = 6;
  std::vector<std::optional<PcmAudio>> results(kRenderings);
  std::latch ready(kRenderings);
  {
    std::vector<std::jthread> workers;
    for (auto& result : results)
      workers.emplace_back([&] {
        const SongRenderer renderer({kSmallSoundFont});
        ready.arrive_and_wait();
        result = renderer.render(*image, plan);
      });
  }
  for (const auto& result : results) {
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->samples == results.front()->samples);
  }
}

}  // namespace
}  // namespace korvalin::test
