#include "songdata/song_model.h"

#include <gtest/gtest.h>

#include <string>

#include "data_file_fixture.h"

namespace korvalin {
namespace {

void expectEmpty(const SongModel& model) {
  for (int i = 0; i < kEventSlots; ++i) {
    EXPECT_EQ(model.Melodie[i], NotenEintrag{}) << "melody slot " << i;
    EXPECT_EQ(model.Begleitung[i], NotenEintrag{}) << "accompaniment slot " << i;
  }
  EXPECT_EQ(model.MelodieEnde, 0);
  EXPECT_EQ(model.BegleitungEnde, 0);
  EXPECT_EQ(model.LiedKopf, SongHead{});
  EXPECT_EQ(model.LiedEinstellungen, SongSettings{});
  EXPECT_EQ(model.LiedBezeichnung, "");
  EXPECT_FALSE(model.isOpen());
  EXPECT_FALSE(model.AtempausenVorhanden);
  EXPECT_FALSE(model.LiedGeaendert);
}

SongRecord withBreathMarks(SongRecord song) {
  song.melodie[2].Atempause = 1;
  song.begleitung[1].Atempause = 1;
  return song;
}

TEST(SongModel, ClearEmptiesAll) {
  SongModel model;
  model.open(withBreathMarks(test::makeSong(96, 4, 201, 201)), "EG 001  Macht hoch die Tür");
  model.LiedGeaendert = true;
  model.clear();
  expectEmpty(model);
}

TEST(SongModel, OpenHoldsDefaults) {
  const SongRecord song = test::makeSong(96, 4, 7, 5);
  SongModel model;
  model.LiedGeaendert = true;
  model.open(song, "EG 036  Fröhlich soll mein Herze springen");

  EXPECT_EQ(model.LiedBezeichnung, "EG 036  Fröhlich soll mein Herze springen");
  EXPECT_TRUE(model.isOpen());
  EXPECT_EQ(model.LiedKopf, song.head);
  EXPECT_EQ(model.LiedEinstellungen, (SongSettings{11, 96, 4, 0}));
  EXPECT_FALSE(model.LiedGeaendert);
  for (std::size_t i = 0; i < song.melodie.size(); ++i) EXPECT_EQ(model.Melodie[i], song.melodie[i]) << i;
  for (std::size_t i = 0; i < song.begleitung.size(); ++i) EXPECT_EQ(model.Begleitung[i], song.begleitung[i]) << i;
}

TEST(SongModel, EndsBelowCounts) {
  struct Case {
    int melodyEvents, accompanimentEvents;
    int melodieEnde, begleitungEnde;
    bool accompaniment;
  };
  const Case cases[] = {
      {1, 1, -1, -1, false},  // N1 = N2 = 0
      {2, 2, 0, 0, false},
      {7, 3, 5, 1, false},     // BegleitungEnde 1: no accompaniment
      {4, 4, 2, 2, true},
      {201, 201, 199, 199, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.melodyEvents << "/" << c.accompanimentEvents << " events");
    SongModel model;
    model.open(test::makeSong(120, 0, c.melodyEvents, c.accompanimentEvents), "EG 001  X");
    EXPECT_EQ(model.MelodieEnde, c.melodieEnde);
    EXPECT_EQ(model.BegleitungEnde, c.begleitungEnde);
    EXPECT_EQ(model.hasAccompaniment(), c.accompaniment);
  }
}

TEST(SongModel, ShorterLeavesNone) {
  SongModel model;
  model.open(test::makeSong(96, 4, 201, 201, 5), "EG 001  Lang");
  model.open(test::makeSong(96, 4, 3, 2), "EG 002  Kurz");
  for (int i = 3; i < kEventSlots; ++i) EXPECT_EQ(model.Melodie[i], NotenEintrag{}) << "melody slot " << i;
  for (int i = 2; i < kEventSlots; ++i) EXPECT_EQ(model.Begleitung[i], NotenEintrag{}) << "accompaniment slot " << i;
}

// Melody events count as a mark only with Atempause 1, accompaniment events with
// any value above 0; the events 0 and N, which are not played, count as well.
TEST(SongModel, BreathMarksFound) {
  struct Case {
    const char* name;
    bool melody;
    int index;  // -1: the last stored event
    std::int16_t value;
    bool found;
  };
  const Case cases[] = {
      {"none", true, 0, 0, false},
      {"melody event 0", true, 0, 1, true},
      {"melody middle event", true, 3, 1, true},
      {"melody event N", true, -1, 1, true},
      {"melody value 2", true, 3, 2, false},
      {"melody value -1", true, 3, -1, false},
      {"accompaniment event 0", false, 0, 1, true},
      {"accompaniment event N", false, -1, 1, true},
      {"accompaniment value 2", false, 2, 2, true},
      {"accompaniment value -1", false, 2, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SongRecord song = test::makeSong(100, 6, 7, 5);
    auto& voice = c.melody ? song.melodie : song.begleitung;
    voice[c.index < 0 ? voice.size() - 1 : static_cast<std::size_t>(c.index)].Atempause = c.value;
    SongModel model;
    model.open(song, "EG 001  X");
    EXPECT_EQ(model.AtempausenVorhanden, c.found);
    EXPECT_EQ(model.defaultBreathSlider(), c.found ? 6 : 0);
    EXPECT_EQ(model.LiedEinstellungen.Atempause, 6);  // held even when the song has no marks
  }
}

TEST(SongModel, SpeedInRange) {
  struct Case {
    int stored, slider;
  };
  const Case cases[] = {{96, 96}, {50, 50}, {170, 170}, {49, 50}, {0, 50}, {171, 170}, {255, 170}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stored speed " << c.stored);
    SongModel model;
    model.open(test::makeSong(c.stored, 0, 3, 3), "EG 001  X");
    EXPECT_EQ(model.defaultSpeedSlider(), c.slider);
  }
}

TEST(SongModel, BreathOnlyWithMarks) {
  for (int breath : {0, 1, 10}) {
    SCOPED_TRACE(testing::Message() << "breath " << breath);
    SongModel marked, unmarked;
    marked.open(withBreathMarks(test::makeSong(120, breath, 4, 3)), "EG 001  X");
    unmarked.open(test::makeSong(120, breath, 4, 3), "EG 001  X");
    EXPECT_EQ(marked.defaultBreathSlider(), breath);
    EXPECT_EQ(unmarked.defaultBreathSlider(), 0);
  }
}

}  // namespace
}  // namespace korvalin
