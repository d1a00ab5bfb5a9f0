#include "songdata/caption.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin {
namespace {

TEST(Caption, FromListEntries) {
  struct Case {
    const char* entry;
    SortOrder order;
    const char* caption;
  };
  const Case cases[] = {
      {"EG 007  O Heiland, reiß die Himmel auf", SortOrder::ByNumber, "EG 007  O Heiland, reiß die Himmel auf"},
      {"EG 001  Macht hoch die Tür *", SortOrder::ByNumber, "EG 001  Macht hoch die Tür"},
      {"EG 001 *  Macht hoch die Tür *  ", SortOrder::ByNumber, "EG 001  Macht hoch die Tür"},
      {"Macht hoch die Tür            EG 001", SortOrder::Alphabetical, "EG 001  Macht hoch die Tür"},
      {"Macht hoch die TürEG 001", SortOrder::Alphabetical, "EG 001  Macht hoch die Tür"},
      {"Fröhlich soll mein Herze springen *   EG 036", SortOrder::Alphabetical,
       "EG 036  Fröhlich soll mein Herze springen"},
      // The mark goes before the last six characters are taken as the label.
      {"Großer Gott, wir loben dich   KG 380 *", SortOrder::Alphabetical, "KG 380  Großer Gott, wir loben dich"},
      {"Süßer die Glocken nie klingen  Kä 100", SortOrder::Alphabetical, "Kä 100  Süßer die Glocken nie klingen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(captionFromEntry(c.entry, c.order), c.caption);
  }
}

TEST(Caption, RemoveStarMarks) {
  EXPECT_EQ(removeStarMarks("A * B *"), "A B");
  EXPECT_EQ(removeStarMarks("A** B"), "A** B");
  EXPECT_EQ(removeStarMarks(" * *"), "");
  EXPECT_EQ(removeStarMarks("Tür"), "Tür");
}

TEST(Caption, NumberFromFourToSix) {
  struct Case {
    const char* caption;
    int number;
  };
  const Case cases[] = {
      {"EG 007  O Heiland, reiß die Himmel auf", 7},
      {"EG 362  Ein feste Burg ist unser Gott", 362},
      {"KG 100  X", 100},
      {"EG   5  X", 5},
      {"EG 12a  X", 12},
      {"EG 1234 X", 123},
      {"Gü 042  Umlaut in the label", 42},
      {"EG ---  X", 0},
      {"EG", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(songNumberFromCaption(c.caption), c.number);
  }
}

TEST(Caption, TitleFromTheNinthCharacter) {
  EXPECT_EQ(textFromNinthCharacter("EG 007  O Heiland, reiß die Himmel auf"), "O Heiland, reiß die Himmel auf");
  EXPECT_EQ(textFromNinthCharacter("Gü 042  Grüß Gott *"), "Grüß Gott *");
  EXPECT_EQ(textFromNinthCharacter("EG 007  "), "");
  EXPECT_EQ(textFromNinthCharacter("EG 7"), "");
}

}  // namespace
}  // namespace korvalin
