// Every way a user changes a control reaches the same state: keyboard, wheel,
// press-and-drag and Ctrl+click on the sound list, the sort tabs and the song
// lists; and what the user sees after leaving a link or when sliders are off.
#include <QApplication>
#include <QLabel>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeWidget>
#include <QWheelEvent>

#include <functional>

#include "songdata/maker_contact.h"
#include "window_fixture.h"

namespace korvalin::test {
namespace {

class Controls : public WindowTest {
 protected:
  QTreeWidget* soundList() { return ui().soundList(); }
  QTreeWidgetItem* soundRow(const QString& melody) { return soundList()->findItems(melody, Qt::MatchExactly, 0).value(0); }
  QPoint centreOf(QTreeWidgetItem* row) { return soundList()->visualItemRect(row).center(); }
  QPoint rowCentre(QListWidget* songs, int row) { return songs->visualItemRect(songs->item(row)).center(); }
};

TEST_F(Controls, SoundRowIsCurrent) {
  start();
  ui().showPage(2);
  QWidget* rows = soundList()->viewport();
  const struct {
    const char* what;
    std::function<void()> act;
    QString current;
  } steps[] = {
      {"click", [&] { QTest::mouseClick(rows, Qt::LeftButton, {}, centreOf(soundRow("Chello"))); }, "Chello"},
      {"down twice", [&] { QTest::keyClick(soundList(), Qt::Key_Down), QTest::keyClick(soundList(), Qt::Key_Down); },
       "Kirchenorgel"},
      {"press and drag",
       [&] {
         QTest::mousePress(rows, Qt::LeftButton, {}, centreOf(soundRow("Posaune")));
         QTest::mouseMove(rows, centreOf(soundRow("Trompete")));
         QTest::mouseRelease(rows, Qt::LeftButton, {}, centreOf(soundRow("Trompete")));
       },
       "Trompete"},
      {"ctrl+click on the current row",
       [&] { QTest::mouseClick(rows, Qt::LeftButton, Qt::ControlModifier, centreOf(soundRow("Trompete"))); },
       "Trompete"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    const int current = window().sounds().SoundNr;
    EXPECT_EQ(QString::fromStdString(soundColumns(window().sounds().current()).melody), s.current);
    EXPECT_EQ(ui().highlightedSound(), current);
  }
}

TEST_F(Controls, SortTabsByWheelAndKeys) {
  start();
  ui().showPage(2);
  auto* bar = ui().control<QTabBar>("TabStrip2");
  const struct {
    const char* what;
    std::function<void()> act;
    QString visible;
  } steps[] = {
      {"wheel down",
       [&] {
         QWheelEvent wheel(bar->tabRect(0).center(), bar->mapToGlobal(bar->tabRect(0).center()), {}, {0, -120},
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(bar, &wheel);
       },
       "ListeEgAz"},
      {"click on the first tab", [&] { clickTab(bar, 0); }, "ListeEg123"},
      {"right arrow", [&] { bar->setFocus(), QTest::keyClick(bar, Qt::Key_Right); }, "ListeEgAz"},
      {"left arrow", [&] { QTest::keyClick(bar, Qt::Key_Left); }, "ListeEg123"},
      {"right button", [&] { clickTab(bar, 1, Qt::RightButton); }, "ListeEg123"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(ui().visibleSongListNames(), s.visible);
    EXPECT_EQ(bar->currentIndex(), s.visible == "ListeEgAz" ? 1 : 0);
    EXPECT_EQ(window().sortierung(), s.visible == "ListeEgAz" ? 2 : 1);
  }
}

TEST_F(Controls, SongListKeysAndDrag) {
  start();
  ui().showPage(2);
  QListWidget* songs = ui().songList("ListeEg123");
  const struct {
    const char* what;
    std::function<void()> act;
    int row;
    QString caption;
  } steps[] = {
      {"click", [&] { clickRow(songs, smallEgNr::kEg001); }, smallEgNr::kEg001, kSmallCaptionEg001},
      {"down", [&] { QTest::keyClick(songs, Qt::Key_Down); }, smallEgNr::kEg036, kSmallCaptionEg036},
      {"press and drag",
       [&] {
         QTest::mousePress(songs->viewport(), Qt::LeftButton, {}, rowCentre(songs, smallEgNr::kEg001));
         QTest::mouseMove(songs->viewport(), rowCentre(songs, smallEgNr::kEg316));
         QTest::mouseRelease(songs->viewport(), Qt::LeftButton, {}, rowCentre(songs, smallEgNr::kEg316));
       },
       smallEgNr::kEg316, kSmallCaptionEg316},
      {"ctrl+click on the selected entry",
       [&] { QTest::mouseClick(songs->viewport(), Qt::LeftButton, Qt::ControlModifier, rowCentre(songs, smallEgNr::kEg316)); },
       smallEgNr::kEg316, kSmallCaptionEg316},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(selectedRow(songs), s.row);
    EXPECT_EQ(openCaption(), s.caption);
  }
}

TEST_F(Controls, FailedOpeningRetried) {
  start();
  const ByteString data = readBytes(paths().dataFile);
  std::filesystem::remove(paths().dataFile);
  {
    MessageBoxAnswerer answer;
    ui().clickSong("ListeEg123", smallEgNr::kEg036);
    EXPECT_TRUE(answer.shown);
    EXPECT_EQ(answer.text, "Das ausgewählte Lied konnte nicht geöffnet werden!");
  }
  EXPECT_EQ(openCaption(), "");
  writeBytes(paths().dataFile, data);
  ui().clickSong("ListeEg123", smallEgNr::kEg036);
  EXPECT_EQ(openCaption(), kSmallCaptionEg036);
}

TEST_F(Controls, LinkTooltipGoes) {
  start();
  ui().showPage(3);
  clickRow(ui().control<QListWidget>("ListeInfo"), 1);
  auto* box = ui().control<QTextEdit>("RtfInfo");
  QTextCursor cursor = box->document()->find(qs(kMakerWebDisplay));
  ASSERT_FALSE(cursor.isNull());
  cursor.setPosition(cursor.selectionStart() + 2);
  const QPoint onLink = box->cursorRect(cursor).center() + QPoint(2, 0);
  cursor.movePosition(QTextCursor::StartOfBlock);
  const QPoint onPlainText = box->cursorRect(cursor).center() + QPoint(3, 0);
  hover(box->viewport(), onLink);
  EXPECT_EQ(shownToolTip(box->viewport(), onLink), "Seite anzeigen");
  hover(box->viewport(), onPlainText);
  EXPECT_TRUE(tooltipGone()) << QToolTip::text().toStdString();
}

// A first start has no song open: the song settings are off and "Speed" shows
// the middle of its range, not 0, until a song is chosen.
TEST_F(Controls, NoSongSettingsOff) {
  start();
  ui().showPage(2);
  const auto sliders = {ui().control<QSlider>("SliderTransponieren"), ui().control<QSlider>("SliderSpeed")};
  for (QSlider* slider : sliders) EXPECT_FALSE(slider->isEnabled()) << slider->objectName().toStdString();
  EXPECT_EQ(ui().control<QLabel>("BezSpeedV")->text(), "120");
  EXPECT_EQ(ui().control<QLabel>("BezTransponierenV")->text(), "0");
  ui().clickSong("ListeEg123", smallEgNr::kEg001);
  for (QSlider* slider : sliders) EXPECT_TRUE(slider->isEnabled()) << slider->objectName().toStdString();
}

// Dark blue shows only on enabled value labels; disabled ones are grey.
TEST_F(Controls, DisabledLabelsNotBlue) {
  start();
  ui().showPage(2);
  auto* label = ui().control<QLabel>("BezSpeedV");
  auto hasDarkBlue = [label] {
    const QImage image = label->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) == QColor(0, 0, 128)) return true;
    return false;
  };
  ui().clickSong("ListeEg123", smallEgNr::kAdvent);
  ASSERT_FALSE(label->isEnabled());
  EXPECT_FALSE(hasDarkBlue());
  ui().clickSong("ListeEg123", smallEgNr::kEg001);
  ASSERT_TRUE(label->isEnabled());
  EXPECT_TRUE(hasDarkBlue());
}

// The headings can be selected with the mouse but show no caret: keys do not move one.
TEST_F(Controls, HeadingTakesNoCaret) {
  start();
  ui().showPage(2);
  auto* heading = ui().control<QTextEdit>("Rtf1", 3);
  QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  const int before = heading->textCursor().position();
  QTest::keyClick(heading, Qt::Key_Right);
  QTest::keyClick(heading, Qt::Key_End);
  EXPECT_EQ(heading->textCursor().position(), before);
  EXPECT_FALSE(heading->textInteractionFlags() & Qt::TextSelectableByKeyboard);
}

TEST_F(Controls, TypingOpensSong) {
  start();
  ui().showPage(2);
  QListWidget* byNumber = ui().songList("ListeEg123");
  byNumber->setFocus();
  QTest::keyClicks(byNumber, "316");
  EXPECT_EQ(selectedRow(byNumber), smallEgNr::kEg316);
  EXPECT_EQ(openCaption(), kSmallCaptionEg316);
  QTest::qWait(1100);  // a pause starts a new number
  QTest::keyClicks(byNumber, "1");
  EXPECT_EQ(openCaption(), kSmallCaptionEg316) << "a short number waits for the pause";
  QTest::qWait(1100);
  EXPECT_EQ(openCaption(), kSmallCaptionEg001);

  ui().chooseSortTab(2);
  QListWidget* byTitle = ui().songList("ListeEgAz");
  byTitle->setFocus();
  QTest::keyClicks(byTitle, "lob");
  EXPECT_EQ(selectedRow(byTitle), smallEgAz::kEg316);
  EXPECT_EQ(openCaption(), kSmallCaptionEg316);
}

// A typed number that no song has opens nothing, also none of the numbers on
// its way ("3", "32"), and the line beside the buttons says so.
TEST_F(Controls, TypedNumberWithoutSong) {
  start();
  ui().showPage(2);
  QListWidget* byNumber = ui().songList("ListeEg123");
  clickRow(byNumber, smallEgNr::kEg036);
  byNumber->setFocus();
  auto* notice = ui().control<QLabel>("BezMeldung");
  const struct {
    const char* typed;
    int waitMs;
    QString caption;
    QString notice;
  } cases[] = {
      {"321", 0, kSmallCaptionEg321, ""},
      {"999", 0, kSmallCaptionEg321, "Kein Lied 999"},
      {"32", 1200, kSmallCaptionEg321, "Kein Lied 32"},
      {"36", 1200, kSmallCaptionEg036, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    notice->clear();
    QTest::qWait(1100);  // a new number
    QTest::keyClicks(byNumber, c.typed);
    if (c.waitMs) {
      EXPECT_EQ(notice->text(), "");
      QTest::qWait(c.waitMs);
    }
    EXPECT_EQ(openCaption(), c.caption);
    EXPECT_EQ(notice->text(), c.notice);
  }
}

}  // namespace
}  // namespace korvalin::test
