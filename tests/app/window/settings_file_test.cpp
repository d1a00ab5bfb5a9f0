// The settings file through the window: what the next start restores, the file
// of a first run, and a data file the program refuses.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "app/startup.h"
#include "settings/program_data.h"
#include "songdata/catalogue.h"
#include "sounds/sound.h"
#include "window_fixture.h"

namespace korvalin::test {
namespace {

using SettingsFile = WindowTest;

std::int32_t le32At(const ByteString& bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= std::uint32_t{static_cast<std::uint8_t>(bytes.at(offset + i))} << (8 * i);
  return static_cast<std::int32_t>(v);
}

TEST_F(SettingsFile, FirstFileIs713Bytes) {
  start();
  window().close();
  const ByteString file = readBytes(paths().settingsFile);
  ASSERT_EQ(file.size(), 713u);
  EXPECT_EQ(le32At(file, 0), 713);
  EXPECT_EQ(file.substr(4, 14), "\x01Korvalin.pes\x02");
  EXPECT_EQ(le32At(file, 18), 0) << "hymnal";
  EXPECT_EQ(file.substr(22, 400), std::string(400, ' ')) << "song fields";
  EXPECT_EQ(le32At(file, 450), 1) << "SoundNr";
  EXPECT_EQ(le32At(file, 454), 7) << "N";
}

// A logout asks for the settings first and may then be cancelled: the user
// works on, and closing the window later writes what is then current.
TEST_F(SettingsFile, CancelledLogout) {
  start();
  window().shutDown();  // what the session manager's request to save runs
  ASSERT_EQ(le32At(readBytes(paths().settingsFile), 18), 0) << "hymnal at the logout request";
  ui().chooseHymnal(1);
  ui().clickSound("Posaune");
  window().close();
  const ByteString file = readBytes(paths().settingsFile);
  EXPECT_EQ(le32At(file, 18), 1) << "hymnal";
  EXPECT_EQ(le32At(file, 450), 7) << "SoundNr";
}

TEST_F(SettingsFile, NextStartRestores) {
  const struct {
    const char* what;
    std::function<void()> actions;
    QString title;
    const char* visible;
    QString caption;
    int eg123Row;
    int egAzRow;
    int kg123Row;
    QString sound;
    int soundNr;
  } cases[] = {
      {"KG current",
       [&] {
         ui().clickSong("ListeEg123", smallEgNr::kEg316);
         ui().chooseHymnal(1);
         ui().clickSong("ListeKg123", smallKgNr::kKg405);
         ui().clickSound("Posaune");
       },
       kTitleKg, "ListeKg123", kSmallCaptionKg405, smallEgNr::kEg316, smallEgAz::kEg316, smallKgNr::kKg405, "Posaune", 7},
      {"EG current, a title with an umlaut",
       [&] {
         ui().chooseHymnal(1);
         ui().clickSong("ListeKg123", smallKgNr::kKg218);
         ui().chooseHymnal(0);
         ui().clickSong("ListeEg123", smallEgNr::kEg001);
         ui().clickSound("Querflöte");
       },
       kTitleEg, "ListeEg123", kSmallCaptionEg001, smallEgNr::kEg001, smallEgAz::kEg001, smallKgNr::kKg218, "Querflöte", 6},
      {"chosen in the alphabetical list; the next start sorts by number",
       [&] {
         ui().chooseSortTab(2);
         ui().clickSong("ListeEgAz", smallEgAz::kEg321);
         ui().clickSound("Trompete");
       },
       kTitleEg, "ListeEg123", kSmallCaptionEg321, smallEgNr::kEg321, smallEgAz::kEg321, -1, "Trompete", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(paths().settingsFile);
    start();
    c.actions();
    restart();
    EXPECT_EQ(window().windowTitle(), c.title);
    EXPECT_EQ(ui().visibleSongListNames(), QString::fromLatin1(c.visible));
    EXPECT_EQ(ui().control<QTabBar>("TabStrip2")->currentIndex(), 0);
    EXPECT_EQ(openCaption(), c.caption);
    EXPECT_EQ(selectedRow(ui().songList("ListeEg123")), c.eg123Row);
    EXPECT_EQ(selectedRow(ui().songList("ListeEgAz")), c.egAzRow);
    EXPECT_EQ(selectedRow(ui().songList("ListeKg123")), c.kg123Row);
    const QTreeWidgetItem* current = ui().control<QTreeWidget>("ListView2")->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(0), c.sound);
    EXPECT_TRUE(current->isSelected());
    EXPECT_EQ(window().sounds().SoundNr, c.soundNr);
    EXPECT_EQ(ui().control<QTabBar>("TabStrip1")->currentIndex(), 0) << "first page";
    window().close();
  }
}

// Settings files this window did not write in this form: an unknown hymnal
// value, titles no entry matches, a SoundNr outside the table, a damaged file.
TEST_F(SettingsFile, UnfitValuesFallBack) {
  const struct {
    const char* what;
    std::int32_t hymnal;  // as stored
    std::string egSong, kgSong;
    std::int32_t soundNr;
    bool damaged;
    QString title;
    int eg123Row, kg123Row;
    QString caption;
  } cases[] = {
      {"hymnal 5, unknown EG title, SoundNr 9", 5, "gibt es nicht", "Nun danket alle Gott", 9, false, kTitleKg, -1,
       smallKgNr::kKg405, kSmallCaptionKg405},
      {"title with its star mark, SoundNr 0", 0, "Nun danket alle Gott *", "", 0, false, kTitleEg, smallEgNr::kEg321, -1,
       kSmallCaptionEg321},
      {"letter case differs, SoundNr below 0", 0, "macht hoch die tür", "Großer Gott, wir loben dich", -3, false,
       kTitleEg, -1, smallKgNr::kKg218, QString()},
      {"length field does not match", 1, "Macht hoch die Tür", "Großer Gott, wir loben dich", 7, true, kTitleEg, -1,
       -1, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramData stored;
    stored.egSong = c.egSong;
    stored.kgSong = c.kgSong;
    stored.SoundNr = c.soundNr;
    stored.Sounds = defaultSounds();
    ByteString file = serializeProgramData(stored);
    file.replace(18, 4, ByteString{static_cast<char>(c.hymnal), '\0', '\0', '\0'});
    if (c.damaged) file.pop_back();
    writeBytes(paths().settingsFile, file);
    {
      // A damaged file is kept beside it and told once, in German.
      const MessageBoxLog messages;
      start();
      ASSERT_EQ(messages.shown().size(), c.damaged ? 1u : 0u);
      if (c.damaged) {
        const SeenMessage& told = messages.shown().front();
        EXPECT_EQ(told.title, QStringLiteral("Einstellungen"));
        const std::string kept = paths().settingsFile.string() + ".beschädigt";
        EXPECT_TRUE(told.text.contains(QString::fromStdString(kept))) << told.text.toStdString();
        EXPECT_EQ(readBytes(kept), file);
        std::filesystem::remove(kept);
      }
    }
    EXPECT_EQ(window().windowTitle(), c.title);
    EXPECT_EQ(selectedRow(ui().songList("ListeEg123")), c.eg123Row);
    EXPECT_EQ(selectedRow(ui().songList("ListeKg123")), c.kg123Row);
    EXPECT_EQ(openCaption(), c.caption);
    const int expectedSound = c.damaged ? 1 : (c.soundNr >= 1 && c.soundNr <= 7 ? c.soundNr : 1);
    EXPECT_EQ(window().sounds().SoundNr, expectedSound);
    const QTreeWidgetItem* current = ui().control<QTreeWidget>("ListView2")->currentItem();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->data(0, Qt::UserRole).toString(), QString::number(expectedSound));
    window_.reset();
  }
}

// The last EG song of the settings file whose record is damaged since the last
// run: the window starts, and the user reads the two-line message once.
TEST_F(SettingsFile, BadLastSongToldOnce) {
  start();
  ui().clickSong("ListeEg123", smallEgNr::kEg036);
  ASSERT_EQ(openCaption(), kSmallCaptionEg036);
  window().close();
  window_.reset();
  const auto catalogue = readCatalogue(paths().dataFile);
  ASSERT_TRUE(catalogue);
  ByteString data = readBytes(paths().dataFile);
  const std::size_t eventCount = static_cast<std::size_t>(catalogue->egPositionen.at(1)) - 1 + 16;  // key 2
  data.replace(eventCount, 4, ByteString{'\xe7', '\x03', '\0', '\0'});  // 999 melody events
  writeBytes(paths().dataFile, data);

  const MessageBoxLog messages;
  start();
  ASSERT_EQ(messages.shown().size(), 1u);
  const SeenMessage& told = messages.shown().front();
  EXPECT_EQ(told.title, "Lied öffnen");
  EXPECT_EQ(told.icon, QMessageBox::Information);
  EXPECT_EQ(told.text, "Das ausgewählte Lied konnte nicht geöffnet werden!\nDie Datei ist beschädigt.");
  EXPECT_FALSE(window().isHidden());
  EXPECT_EQ(openCaption(), QString());
  EXPECT_EQ(selectedRow(ui().songList("ListeEg123")), smallEgNr::kEg036);
}

TEST_F(SettingsFile, BadDataFileIsFatal) {
  const ByteString good = readBytes(paths().dataFile);
  ByteString short19999 = good.substr(0, 19999);
  short19999.replace(0, 4, ByteString{'\x1f', '\x4e', '\0', '\0'});  // 19,999 stored, as it is long
  ByteString wrongLength = good;
  wrongLength.replace(0, 4, ByteString{'\x1f', '\x4e', '\0', '\0'});
  const struct {
    const char* what;
    std::optional<ByteString> dataFile;
    bool oldSettings;
  } cases[] = {
      {"no data file", std::nullopt, false},
      {"19,999 bytes", short19999, false},
      {"stored length differs from the real one", wrongLength, true},
  };
  ASSERT_GE(good.size(), 20000u);
  const ByteString oldSettings = "an old settings file";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(paths().dataFile);
    std::filesystem::remove(paths().settingsFile);
    if (c.dataFile) writeBytes(paths().dataFile, *c.dataFile);
    if (c.oldSettings) writeBytes(paths().settingsFile, oldSettings);
    MessageBoxAnswerer seen;
    const auto window = startKorvalin(paths(), player_, audioWriter());
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, "Korvalin");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.text,
              "Die für das Programm erforderliche Datendatei \n"
              "ist nicht vorhanden oder beschädigt!\n"
              "\n"
              "Sie können das Problem durch eine \n"
              "Neuinstallation des Programms beheben.");
    if (c.oldSettings) {
      EXPECT_EQ(readBytes(paths().settingsFile), oldSettings);
    } else {
      EXPECT_FALSE(std::filesystem::exists(paths().settingsFile));
    }
  }
}

}  // namespace
}  // namespace korvalin::test
