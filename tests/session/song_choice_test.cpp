// Choosing hymnal, sort order and song; opening, failed opening and retry.
#include <functional>

#include "session_fixture.h"

namespace korvalin::test {
namespace {

using SongChoice = SessionTest;

TEST_F(SongChoice, SelectsTwinAndOpens) {
  const struct {
    SongListId list;
    int row;
    SongListId twin;
    int twinRow;
    std::string_view caption;
    std::string_view speed;
  } cases[] = {
      {kEgNr, smallEgNr::kEg001, kEgAz, smallEgAz::kEg001, smallCaption::kEg001, "96"},
      {kEgNr, smallEgNr::kEg321, kEgAz, smallEgAz::kEg321, smallCaption::kEg321, "100"},  // " *" dropped
      {kEgAz, smallEgAz::kEg316, kEgNr, smallEgNr::kEg316, smallCaption::kEg316, "108"},  // label moved to the front
      {kKgAz, smallKgAz::kKg405, kKgNr, smallKgNr::kKg405, smallCaption::kKg405, "132"},
      {kKgNr, smallKgNr::kKg218, kKgAz, smallKgAz::kKg218, smallCaption::kKg218, "80"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.caption));
    session().chooseHymnal(c.list.hymnal);
    session().chooseSortOrder(c.list.order);
    EXPECT_EQ(session().chooseSong(c.list, c.row), std::nullopt);
    EXPECT_EQ(session().selectedRow(c.list), c.row);
    EXPECT_EQ(session().selectedRow(c.twin), c.twinRow);
    EXPECT_EQ(caption(), c.caption);
    EXPECT_EQ(session().controls().speedText, c.speed);
    EXPECT_TRUE(session().controls().slidersEnabled);
    EXPECT_FALSE(session().controls().resetEnabled);
  }
}

TEST_F(SongChoice, NoSongClosesSong) {
  const struct {
    SongListId list;
    int songRow, headingRow;
    SongListId twin;
  } cases[] = {
      {kEgNr, smallEgNr::kEg036, smallEgNr::kLobUndDank, kEgAz},
      {kEgNr, smallEgNr::kEg316, smallEgNr::kAdvent, kEgAz},
      {kEgAz, smallEgAz::kEg001, smallEgAz::kAbisZ, kEgNr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.headingRow);
    session().chooseSortOrder(c.list.order);
    session().chooseSong(c.list, c.songRow);
    ASSERT_FALSE(caption().empty());
    EXPECT_EQ(session().chooseSong(c.list, c.headingRow), std::nullopt);
    EXPECT_EQ(session().selectedRow(c.list), c.headingRow);
    EXPECT_EQ(session().selectedRow(c.twin), -1);
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(session().controls(),
              (SongControls{0, kSpeedNeutral, 0, "0", "120", "0", false, false, false}));
  }
}

// Choosing the entry that is already selected opens it again: after a failed
// opening the user retries with the same entry.
TEST_F(SongChoice, FailedOpeningRetried) {
  const struct {
    const char* what;
    std::function<void()> spoil;
    std::string_view text;
  } cases[] = {
      {"data file missing", [this] { std::filesystem::remove(dataFile()); },
       "Das ausgewählte Lied konnte nicht geöffnet werden!"},
      {"data file damaged", [this] { writeBytes(dataFile(), "not the stored length"); },
       "Das ausgewählte Lied konnte nicht geöffnet werden!\nDie Datei ist beschädigt."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ByteString good = readBytes(dataFile());
    c.spoil();
    const auto message = session().chooseSong(kEgNr, smallEgNr::kEg036);
    ASSERT_TRUE(message);
    EXPECT_EQ(*message, (Message{std::string(c.text), "Lied öffnen", MessageIcon::Information}));
    EXPECT_EQ(session().selectedRow(kEgNr), smallEgNr::kEg036);  // the entry stays selected
    EXPECT_EQ(caption(), "");
    writeBytes(dataFile(), good);
    EXPECT_EQ(session().chooseSong(kEgNr, smallEgNr::kEg036), std::nullopt);
    EXPECT_EQ(caption(), smallCaption::kEg036);
  }
}

TEST_F(SongChoice, OpeningClearsFirst) {
  session().chooseSong(kEgNr, smallEgNr::kEg001);
  writeBytes(previewFile(), "old preview");
  player_.clear();
  session().chooseSong(kEgNr, smallEgNr::kEg001);
  EXPECT_FALSE(std::filesystem::exists(previewFile()));
  ASSERT_FALSE(player_.calls().empty());
  EXPECT_EQ(player_.calls().front().kind, RecordingPlayer::Call::Kind::Stop);
}

TEST_F(SongChoice, HymnalSwitch) {
  session().chooseSong(kEgNr, smallEgNr::kEg316);
  changes_ = 0;
  EXPECT_EQ(session().chooseHymnal(Hymnal::Kg), std::nullopt);
  EXPECT_EQ(caption(), "");  // no KG song selected yet
  EXPECT_EQ(session().windowTitle(), " Korvalin  [Katholisches Gesangbuch 'Gotteslob']");
  EXPECT_TRUE(changes_ & HymnalChanged);
  session().chooseSong(kKgNr, smallKgNr::kKg405);
  session().chooseHymnal(Hymnal::Eg);
  EXPECT_EQ(caption(), smallCaption::kEg316);
  EXPECT_EQ(session().windowTitle(), " Korvalin  [Evangelisches Gesangbuch]");
  session().chooseHymnal(Hymnal::Kg);
  EXPECT_EQ(caption(), smallCaption::kKg405);
  EXPECT_EQ(session().selectedRow(kEgNr), smallEgNr::kEg316);
}

TEST_F(SongChoice, SortSwitchShowsTwin) {
  session().chooseSong(kEgNr, smallEgNr::kEg001);
  session().setTransposition(4);
  player_.clear();
  changes_ = 0;
  session().chooseSortOrder(SortOrder::Alphabetical);
  EXPECT_EQ(session().visibleList(), kEgAz);
  EXPECT_EQ(session().selectedRow(kEgAz), smallEgAz::kEg001);
  EXPECT_EQ(changes_, unsigned{SortOrderChanged});
  EXPECT_TRUE(session().song().LiedGeaendert);
  EXPECT_TRUE(player_.calls().empty());
  changes_ = 0;
  session().chooseSortOrder(SortOrder::Alphabetical);  // the chosen tab again changes nothing
  EXPECT_EQ(changes_, 0u);
}

}  // namespace
}  // namespace korvalin::test
