// Song list tooltips: an entry wider than the list width less the scroll bar and
// 6 pixels shows its full text; one that fits shows none.
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>

#include "window_fixture.h"

namespace korvalin::test {
namespace {

class ListTips : public WindowTest {
 protected:
  // What the list and the user show while the pointer rests on a row.
  struct Tips {
    QString property;
    QString shown;
  };
  Tips restOn(QListWidget* songs, int row) {
    const QRect rect = songs->visualItemRect(songs->item(row));
    const QPoint at(rect.left() + 10, rect.center().y());
    hover(songs->viewport(), at);
    return {songs->toolTip(), shownToolTip(songs->viewport(), at)};
  }
};

// A list text of exactly `width` pixels in `metrics`; empty when none is found.
QString textOfWidth(const QFontMetrics& metrics, int width) {
  const QString pool = QStringLiteral("eilt.,:;!'frjI1abcdghkmnopsuvwxyzMW");
  QString base = QStringLiteral("EG 900  ");
  while (metrics.horizontalAdvance(base + "ee") < width - 20) base += 'e';
  for (int drop = 0; drop < 6; ++drop, base.chop(1)) {
    for (QChar a : pool) {
      for (QChar b : pool) {
        for (QChar c : pool) {
          const QString text = base + a + b + c;
          if (metrics.horizontalAdvance(text) == width) return text;
        }
      }
    }
  }
  return {};
}

TEST_F(ListTips, OnlyLongEntries) {
  start();
  ui().showPage(2);
  QListWidget* songs = ui().songList("ListeEg123");
  const struct {
    int row;
    bool tip;
  } moves[] = {
      {smallEgNr::kEg036, true}, {smallEgNr::kEg001, false}, {smallEgNr::kEg316, true},
      {smallEgNr::kEg036, true}, {smallEgNr::kAdvent, false},
  };
  for (const auto& m : moves) {
    SCOPED_TRACE("row " + std::to_string(m.row));
    const QString expected = m.tip ? songs->item(m.row)->text() : QString();
    const Tips tips = restOn(songs, m.row);
    EXPECT_EQ(tips.property, expected);
    EXPECT_EQ(tips.shown, expected);
  }
}

// Entries exactly as wide as the room show no tooltip, one pixel wider they do;
// the room of a list with a scroll bar is smaller by the bar's width.
TEST_F(ListTips, RoomLessScrollBar) {
  start();
  const QListWidget* measured = ui().songList("ListeEg123");
  const QFontMetrics metrics(measured->font());
  const int room = measured->width() - 6;
  const int bar = measured->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  window_.reset();

  DataFileContent content = smallHymnals();
  const QString fits = textOfWidth(metrics, room), wider = textOfWidth(metrics, room + 1);
  const QString fitsBesideBar = textOfWidth(metrics, room - bar), widerBesideBar = textOfWidth(metrics, room - bar + 1);
  for (const QString* text : {&fits, &wider, &fitsBesideBar, &widerBesideBar}) ASSERT_FALSE(text->isEmpty());
  content.egNr = {{fits.toStdString(), wider.toStdString(), "EG 001  kurz"}, {0, 0, 0}};
  content.egAz = {{fitsBesideBar.toStdString(), widerBesideBar.toStdString()}, {0, 0}};
  for (int i = 0; i < 40; ++i) {
    content.egAz.texts.push_back("Zeile " + std::to_string(i));
    content.egAz.keys.push_back(0);
  }
  ASSERT_TRUE(writeDataFile(paths().dataFile, content));
  start();

  const struct {
    const char* list;
    int sortTab;
    int row;
    bool tip;
  } cases[] = {
      {"ListeEg123", 1, 0, false}, {"ListeEg123", 1, 1, true}, {"ListeEg123", 1, 2, false},
      {"ListeEgAz", 2, 0, false},  {"ListeEgAz", 2, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.list) + " row " + std::to_string(c.row));
    ui().chooseSortTab(c.sortTab);
    QListWidget* songs = ui().songList(c.list);
    ASSERT_EQ(songs->verticalScrollBar()->isVisible(), c.sortTab == 2);
    const QString expected = c.tip ? songs->item(c.row)->text() : QString();
    const Tips tips = restOn(songs, c.row);
    EXPECT_EQ(tips.property, expected);
    EXPECT_EQ(tips.shown, expected);
  }
}

}  // namespace
}  // namespace korvalin::test
