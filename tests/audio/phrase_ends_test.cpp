#include <gtest/gtest.h>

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

TEST(RingToneCut, LastPhraseOrFade) {
  struct Case {
    const char* name;
    SongTimes times;
    ExportLength length;
    CutPlan expected;
  };
  const Case cases[] = {
      {"short song, ring tone", {{12.0, 25.0}, 25.0}, ExportLength::RingTone, {25.0, false}},
      {"long song, ring tone", {{9.0, 21.0, 29.5, 31.0, 44.0}, 44.0}, ExportLength::RingTone, {29.5, false}},
      {"phrase end exactly at 30 s", {{30.0, 44.0}, 44.0}, ExportLength::RingTone, {30.0, false}},
      {"first phrase too long", {{35.0, 60.0}, 60.0}, ExportLength::RingTone, {kRingToneSeconds, true}},
      {"long song, whole", {{9.0, 21.0, 44.0}, 44.0}, ExportLength::WholeSong, {44.0, false}},
      {"one long phrase, whole", {{95.0}, 95.0}, ExportLength::WholeSong, {95.0, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(planCut(c.times, c.length), c.expected);
  }
}

}  // namespace
}  // namespace korvalin::test
