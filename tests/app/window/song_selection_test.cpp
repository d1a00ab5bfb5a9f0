// Song lists: twins, entries that are no song, sort tabs and hymnal switches.
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <functional>

#include "window_fixture.h"

namespace korvalin::test {
namespace {

using SongSelection = WindowTest;

TEST_F(SongSelection, ClickSelectsTwin) {
  start();
  const struct {
    int hymnal;
    int sortTab;
    const char* clicked;
    int row;
    const char* twin;
    int twinRow;
    QString caption;
  } cases[] = {
      {0, 1, "ListeEg123", smallEgNr::kEg001, "ListeEgAz", smallEgAz::kEg001, kSmallCaptionEg001},
      {0, 1, "ListeEg123", smallEgNr::kEg321, "ListeEgAz", smallEgAz::kEg321, kSmallCaptionEg321},  // " *" dropped
      {0, 2, "ListeEgAz", smallEgAz::kEg316, "ListeEg123", smallEgNr::kEg316, kSmallCaptionEg316},  // label moved to the front
      {0, 2, "ListeEgAz", smallEgAz::kEg321, "ListeEg123", smallEgNr::kEg321, kSmallCaptionEg321},
      {1, 2, "ListeKgAz", smallKgAz::kKg405, "ListeKg123", smallKgNr::kKg405, kSmallCaptionKg405},
      {1, 1, "ListeKg123", smallKgNr::kKg218, "ListeKgAz", smallKgAz::kKg218, kSmallCaptionKg218},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.clicked) + " row " + std::to_string(c.row));
    ui().chooseHymnal(c.hymnal);
    ui().chooseSortTab(c.sortTab);
    ui().clickSong(c.clicked, c.row);
    EXPECT_EQ(selectedRow(ui().songList(c.clicked)), c.row);
    EXPECT_EQ(selectedRow(ui().songList(c.twin)), c.twinRow);
    EXPECT_EQ(openCaption(), c.caption);
  }
}

TEST_F(SongSelection, KeyZeroClears) {
  start();
  const struct {
    int sortTab;
    const char* clicked;
    int songRow;
    int headingRow;
    const char* twin;
  } cases[] = {
      {1, "ListeEg123", smallEgNr::kEg036, smallEgNr::kLobUndDank, "ListeEgAz"},
      {1, "ListeEg123", smallEgNr::kEg316, smallEgNr::kAdvent, "ListeEgAz"},
      {2, "ListeEgAz", smallEgAz::kEg001, smallEgAz::kAbisZ, "ListeEg123"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.clicked) + " row " + std::to_string(c.headingRow));
    ui().chooseSortTab(c.sortTab);
    ui().clickSong(c.clicked, c.songRow);
    ASSERT_FALSE(openCaption().isEmpty());
    ui().clickSong(c.clicked, c.headingRow);
    EXPECT_EQ(selectedRow(ui().songList(c.clicked)), c.headingRow);
    EXPECT_EQ(selectedRow(ui().songList(c.twin)), -1);
    EXPECT_EQ(openCaption(), QString());
    EXPECT_FALSE(ui().control<QSlider>("SliderSpeed")->isEnabled());
  }
}

// A press on the sort tabs switches the visible list only for the left button
// and another tab; the open song, with the user's changed settings, stays open.
TEST_F(SongSelection, SortTabsNoReopen) {
  start();
  ui().clickSong("ListeEg123", smallEgNr::kEg001);
  ui().control<QSlider>("SliderTransponieren")->setValue(4);
  auto* bar = ui().control<QTabBar>("TabStrip2");
  const struct {
    const char* what;
    int tab;
    Qt::MouseButton button;
    const char* visible;
    int selectedRow;
  } presses[] = {
      {"right button on the other tab", 2, Qt::RightButton, "ListeEg123", smallEgNr::kEg001},
      {"left button on the chosen tab", 1, Qt::LeftButton, "ListeEg123", smallEgNr::kEg001},
      {"left button on the other tab", 2, Qt::LeftButton, "ListeEgAz", smallEgAz::kEg001},
      {"left button on the chosen tab", 2, Qt::LeftButton, "ListeEgAz", smallEgAz::kEg001},
      {"middle button on the other tab", 1, Qt::MiddleButton, "ListeEgAz", smallEgAz::kEg001},
      {"left button back", 1, Qt::LeftButton, "ListeEg123", smallEgNr::kEg001},
  };
  for (const auto& p : presses) {
    SCOPED_TRACE(p.what);
    player_.clear();
    ui().chooseSortTab(p.tab, p.button);
    EXPECT_EQ(ui().visibleSongListNames(), QString::fromLatin1(p.visible));
    EXPECT_EQ(bar->currentIndex(), QString::fromLatin1(p.visible).endsWith("Az") ? 1 : 0);
    EXPECT_EQ(selectedRow(ui().songList(p.visible)), p.selectedRow);
    EXPECT_EQ(openCaption(), kSmallCaptionEg001);
    EXPECT_EQ(ui().control<QLabel>("BezTransponierenV")->text(), "+4");
    EXPECT_TRUE(player_.calls().empty()) << "the song was opened again";
  }
}

// Each step is a user's action; afterwards the title, the one visible list and
// the open song are checked, and the selections of both by-number lists.
TEST_F(SongSelection, HymnalSwitch) {
  start();
  const struct {
    const char* what;
    std::function<void()> action;
    QString title;
    const char* visible;
    QString caption;
    int eg123Row;
    int kg123Row;
  } steps[] = {
      {"start", [] {}, kTitleEg, "ListeEg123", QString(), -1, -1},
      {"EG song", [&] { ui().clickSong("ListeEg123", smallEgNr::kEg001); }, kTitleEg, "ListeEg123", kSmallCaptionEg001,
       smallEgNr::kEg001, -1},
      {"KG without a KG song", [&] { ui().chooseHymnal(1); }, kTitleKg, "ListeKg123", QString(), smallEgNr::kEg001, -1},
      {"KG song", [&] { ui().clickSong("ListeKg123", smallKgNr::kKg405); }, kTitleKg, "ListeKg123", kSmallCaptionKg405,
       smallEgNr::kEg001, smallKgNr::kKg405},
      {"back to EG", [&] { ui().chooseHymnal(0); }, kTitleEg, "ListeEg123", kSmallCaptionEg001, smallEgNr::kEg001,
       smallKgNr::kKg405},
      {"alphabetical", [&] { ui().chooseSortTab(2); }, kTitleEg, "ListeEgAz", kSmallCaptionEg001, smallEgNr::kEg001,
       smallKgNr::kKg405},
      {"KG alphabetical", [&] { ui().chooseHymnal(1); }, kTitleKg, "ListeKgAz", kSmallCaptionKg405, smallEgNr::kEg001,
       smallKgNr::kKg405},
      {"EG again", [&] { ui().chooseHymnal(0); }, kTitleEg, "ListeEgAz", kSmallCaptionEg001, smallEgNr::kEg001,
       smallKgNr::kKg405},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.action();
    EXPECT_EQ(window().windowTitle(), s.title);
    EXPECT_EQ(ui().visibleSongListNames(), QString::fromLatin1(s.visible));
    EXPECT_EQ(openCaption(), s.caption);
    EXPECT_EQ(selectedRow(ui().songList("ListeEg123")), s.eg123Row);
    EXPECT_EQ(selectedRow(ui().songList("ListeKg123")), s.kg123Row);
    const bool kg = s.title == kTitleKg;
    EXPECT_TRUE(ui().control<QPushButton>("OptionR0", kg ? 1 : 0)->isChecked());
    EXPECT_FALSE(ui().control<QPushButton>("OptionR0", kg ? 0 : 1)->isChecked());
  }
}

// Opening reads the data file anew: gone or damaged since the start, the song
// is not opened and the user is told; the entry stays selected.
TEST_F(SongSelection, DataFileSpoilt) {
  const QString notOpened = QStringLiteral("Das ausgewählte Lied konnte nicht geöffnet werden!");
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> spoil;
    QString text;
  } cases[] = {
      {"data file gone", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, notOpened},
      {"first four bytes are not its length",
       [](const std::filesystem::path& file) {
         ByteString bytes = readBytes(file);
         bytes[0] = static_cast<char>(bytes[0] + 1);
         writeBytes(file, bytes);
       },
       notOpened + "\nDie Datei ist beschädigt."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeDataFile(paths().dataFile, smallHymnals()));
    start();
    ui().clickSong("ListeEg123", smallEgNr::kEg001);
    ASSERT_EQ(openCaption(), kSmallCaptionEg001);
    c.spoil(paths().dataFile);
    MessageBoxAnswerer seen;
    ui().clickSong("ListeEg123", smallEgNr::kEg036);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Lied öffnen");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.text, c.text);
    EXPECT_EQ(openCaption(), QString());
    EXPECT_EQ(selectedRow(ui().songList("ListeEg123")), smallEgNr::kEg036);
    EXPECT_FALSE(ui().control<QSlider>("SliderSpeed")->isEnabled());
    window_.reset();
  }
}

}  // namespace
}  // namespace korvalin::test
