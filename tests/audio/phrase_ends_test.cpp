#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/phrase_ends.h"
#include "audio/ring_tone_cut.h"
#include "audio_test_support.h"
#include "midi/preview_file.h"

namespace korvalin::test {
namespace {

SongTimes timesOf(const SongModel& song, const BuildSettings& settings, MidiArt art) {
  const auto image = zMidiDatenErmitteln(song, settings, composeCopyright(song.LiedBezeichnung), art);
  EXPECT_TRUE(image);
  const auto times = findSongTimes(song, image.value_or(""));
  EXPECT_TRUE(times);
  return times.value_or(SongTimes{});
}

TEST(PhraseEnds, BreathMarksAndRests) {
  struct Case {
    PhraseEnding ending;
    int breathSlider;
    int speed;
    MidiArt art;
  };
  const Case cases[] = {
      {PhraseEnding::BreathMark, 5, 120, MidiArt::Polyphon}, {PhraseEnding::BreathMark, 0, 50, MidiArt::Polyphon},
      {PhraseEnding::BreathMark, 10, 170, MidiArt::Monophon}, {PhraseEnding::Rest, 5, 50, MidiArt::Polyphon},
      {PhraseEnding::Rest, 0, 170, MidiArt::Monophon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rests " << (c.ending == PhraseEnding::Rest) << ", breath slider "
                                    << c.breathSlider << ", speed " << c.speed);
    BuildSettings settings = testSettings(c.speed);
    settings.breathPause = c.breathSlider;
    const auto times = timesOf(phraseSong(4, 3, c.ending), settings, c.art);
    const auto expected = phraseSongEnds(4, 3, c.ending, c.breathSlider, c.speed);
    ASSERT_EQ(times.phraseEnds.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(times.phraseEnds[i], expected[i], 1e-4) << i;
    EXPECT_NEAR(times.songEnd, expected.back(), 1e-4);
  }
}

TEST(PhraseEnds, OuterRestsEndNone) {
  SongModel song = phraseSong(1, 4, PhraseEnding::BreathMark);
  // A leading rest is not played; a trailing rest is not written.
  SongModel framed;
  framed.Melodie[1] = NotenEintrag{0, 8, 0, 0, 0};
  for (int i = 1; i <= 4; ++i) framed.Melodie[static_cast<std::size_t>(i + 1)] = song.Melodie[static_cast<std::size_t>(i)];
  framed.Melodie[6] = NotenEintrag{1, 8, 0, 0, 0};
  framed.MelodieEnde = 6;
  framed.LiedBezeichnung = song.LiedBezeichnung;
  const auto times = timesOf(framed, testSettings(120), MidiArt::Monophon);
  ASSERT_EQ(times.phraseEnds.size(), 1u);
  EXPECT_NEAR(times.phraseEnds[0], 2.0, 1e-4);  // four quarters at 120
}

TEST(PhraseEnds, NoNotesEndsAtEnd) {
  SongModel silent;
  silent.LiedBezeichnung = "EG 001  Stille";
  const auto times = timesOf(silent, testSettings(120), MidiArt::Polyphon);
  ASSERT_EQ(times.phraseEnds.size(), 1u);
  EXPECT_EQ(times.phraseEnds[0], times.songEnd);
}

TEST(PhraseEnds, UnreadableImage) {
  const SongModel song = phraseSong(2, 2, PhraseEnding::Rest);
  EXPECT_FALSE(findSongTimes(song, ""));
  using namespace std::string_view_literals;
  // A track whose length runs past the end of the file.
  EXPECT_FALSE(findSongTimes(song, "MThd\0\0\0\6\0\1\0\1\0\xF0MTrk\0\0\0\x10\0\xFF\x2F\0"sv));
}

// A ring tone ends in the last rest of every voice that begins within 30 s:
// faded over the release up to the next note or for kFadeSeconds; without
// such a rest it fades out to end at 30 s. Melody phrase ends alone do not count.
TEST(RingToneCut, EveryVoiceRests) {
  using Rests = std::vector<SongTimes::Rest>;
  const auto times = [](double songEnd, Rests rests) { return SongTimes{{songEnd}, songEnd, std::move(rests)}; };
  const CutPlan fadeAt30{.endSeconds = kRingToneSeconds};
  struct Case {
    const char* name;
    SongTimes times;
    ExportLength length;
    CutPlan expected;
  };
  const Case cases[] = {
      {"short song rings out within 30 s", times(25.0, {{12.0, 12.5}, {25.0, HUGE_VAL}}), ExportLength::RingTone,
       {.endSeconds = 25.0, .ringOut = true, .releaseSeconds = kMaxReleaseSeconds}},
      {"release shortened to end at 30 s", times(27.5, {{27.5, HUGE_VAL}}), ExportLength::RingTone,
       {.endSeconds = 27.5, .ringOut = true, .releaseSeconds = 2.5}},
      {"song end too late to ring out", times(29.0, {{12.0, 12.5}, {29.0, HUGE_VAL}}), ExportLength::RingTone,
       fadeAt30},
      {"short rest: faded up to the next note", times(44.0, {{21.0, 21.4}, {26.0, 26.8}, {33.0, 33.5}}),
       ExportLength::RingTone, {.endSeconds = 26.797}},
      {"long rest: faded over the release", times(44.0, {{9.0, 9.6}, {24.0, 28.0}, {31.0, 31.5}}),
       ExportLength::RingTone, {.endSeconds = 24.0 + kFadeSeconds}},
      {"rest just before 30 s", times(44.0, {{21.0, 21.4}, {29.5, 30.5}}), ExportLength::RingTone, fadeAt30},
      {"no rest within 30 s", times(60.0, {{35.0, 36.0}}), ExportLength::RingTone, fadeAt30},
      {"melody rests, accompaniment holds", SongTimes{{9.0, 21.0, 44.0}, 44.0, {}}, ExportLength::RingTone,
       fadeAt30},
      {"whole song", times(95.0, {{9.0, 9.6}, {95.0, HUGE_VAL}}), ExportLength::WholeSong,
       {.endSeconds = 95.0, .ringOut = true, .releaseSeconds = kMaxReleaseSeconds}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CutPlan plan = planCut(c.times, c.length);
    EXPECT_NEAR(plan.endSeconds, c.expected.endSeconds, 1e-9);
    EXPECT_EQ(plan.ringOut, c.expected.ringOut);
    EXPECT_NEAR(plan.releaseSeconds, c.expected.releaseSeconds, 1e-9);
    EXPECT_EQ(plan.fadeSeconds, kFadeSeconds);
  }
}

// Every voice of every track counts; a note that ends where the next begins leaves no rest.
TEST(PhraseEnds, RestsOfEveryVoice) {
  BuildSettings settings = testSettings(120);
  const auto withRests = timesOf(phraseSong(3, 4, PhraseEnding::Rest), settings, MidiArt::Polyphon);
  const auto ends = phraseSongEnds(3, 4, PhraseEnding::Rest, 5, 120);
  ASSERT_EQ(withRests.rests.size(), 3u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(withRests.rests[i].start, ends[i], 1e-4) << i;
    EXPECT_NEAR(withRests.rests[i].end, ends[i] + 0.25, 1e-4) << i;  // an eighth at 120
  }
  EXPECT_NEAR(withRests.rests[2].start, ends[2], 1e-4);
  EXPECT_EQ(withRests.rests[2].end, HUGE_VAL);
  // Without breath pauses the phrases run into each other: only the song's end rests.
  settings.breathPause = 0;
  const auto legato = timesOf(phraseSong(3, 4, PhraseEnding::BreathMark), settings, MidiArt::Polyphon);
  ASSERT_EQ(legato.rests.size(), 1u);
  EXPECT_NEAR(legato.rests[0].start, legato.songEnd, 1e-4);
}

}  // namespace
}  // namespace korvalin::test
