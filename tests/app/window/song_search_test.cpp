// The search field above the song lists, used by keyboard and mouse: typing
// filters the visible list, Down goes into it, Enter opens the first hit, Esc
// empties the field, and the line about the other hymnal switches to it.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "window_fixture.h"

namespace korvalin::test {
namespace {

class SearchField : public WindowTest {
 protected:
  QLineEdit* field() { return ui().control<QLineEdit>("Suche"); }
  QPushButton* otherHymnal() { return ui().control<QPushButton>("AnderesGesangbuch"); }
  // The entries the list shows, top to bottom.
  static QStringList shownEntries(const QListWidget* list) {
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
      if (!list->isRowHidden(row)) shown << list->item(row)->text();
    return shown;
  }
  void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
};

TEST_F(SearchField, LooksAndIsNamed) {
  start();
  ui().showPage(2);
  EXPECT_EQ(field()->placeholderText(), QStringLiteral("Nummer oder Liedanfang"));
  EXPECT_EQ(field()->accessibleName(), QStringLiteral("Lied suchen"));
  EXPECT_TRUE(field()->toolTip().contains(QStringLiteral("Strg+F")));
  EXPECT_TRUE(field()->isVisible());
  EXPECT_FALSE(otherHymnal()->isVisible());
  // Above the list, as wide as it.
  const QListWidget* list = ui().visibleSongList();
  EXPECT_LT(field()->geometry().bottom(), list->geometry().top());
  EXPECT_EQ(field()->width(), list->width());
}

TEST_F(SearchField, KeyboardAlone) {
  start();
  ASSERT_EQ(window().aktivesRegister(), 1);
  QTest::keyClick(&window(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(window().aktivesRegister(), 2);
  ASSERT_EQ(QApplication::focusWidget(), field());

  type(QStringLiteral("GOTT nun"));
  QListWidget* list = ui().songList("ListeEg123");
  EXPECT_EQ(shownEntries(list), QStringList{QStringLiteral("EG 321  Nun danket alle Gott *")});
  EXPECT_EQ(openCaption(), QString());  // typing is not choosing

  press(Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(openCaption(), kSmallCaptionEg321);
  EXPECT_EQ(list->currentRow(), smallEgNr::kEg321);

  // Esc in a field with text empties it and leaves the preview alone; in an
  // empty field it stops the preview as everywhere.
  field()->setFocus();
  player_.clear();
  press(Qt::Key_Escape);
  EXPECT_EQ(field()->text(), QString());
  EXPECT_EQ(shownEntries(list).size(), list->count());
  EXPECT_TRUE(player_.calls().empty());
  press(Qt::Key_Escape);
  ASSERT_FALSE(player_.calls().empty());
  EXPECT_EQ(player_.calls().back().kind, RecordingPlayer::Call::Kind::Stop);

  // Enter opens the first hit.
  type(QStringLiteral("koenig"));
  press(Qt::Key_Return);
  EXPECT_EQ(openCaption(), kSmallCaptionEg316);
  EXPECT_EQ(QApplication::focusWidget(), field());
}

// The order of the list stays, by number and A-Z.
TEST_F(SearchField, KeepsTheOrder) {
  start();
  ui().showPage(2);
  field()->setFocus();
  type(QStringLiteral("3"));
  EXPECT_EQ(shownEntries(ui().visibleSongList()),
            (QStringList{QStringLiteral("EG 036  Fröhlich soll mein Herze springen"),
                         QStringLiteral("EG 316  Lobe den Herren, den mächtigen König der Ehren"),
                         QStringLiteral("EG 321  Nun danket alle Gott *")}));
  ui().chooseSortTab(2);
  EXPECT_EQ(shownEntries(ui().visibleSongList()),
            (QStringList{QStringLiteral("Fröhlich soll mein Herze springen  EG 036"),
                         QStringLiteral("Lobe den Herren, den mächtigen König der Ehren  EG 316"),
                         QStringLiteral("Nun danket alle Gott *  EG 321")}));
  // A hit is opened by a click as any entry.
  ui().clickSong("ListeEgAz", smallEgAz::kEg316);
  EXPECT_EQ(openCaption(), kSmallCaptionEg316);
}

// No hit in the EG, a hit in the Gotteslob: one line says so, and a click on
// it switches the hymnal and opens that song.
TEST_F(SearchField, OtherHymnalByMouse) {
  start();
  ui().showPage(2);
  QTest::mouseClick(field(), Qt::LeftButton);
  type(QStringLiteral("großer"));
  EXPECT_TRUE(shownEntries(ui().visibleSongList()).isEmpty());
  ASSERT_TRUE(otherHymnal()->isVisible());
  const QString line = QStringLiteral("Im Gotteslob: KG 218 Großer Gott, wir loben dich");
  EXPECT_EQ(otherHymnal()->toolTip(), line);
  EXPECT_EQ(otherHymnal()->accessibleName(), line);
  EXPECT_TRUE(line.startsWith(otherHymnal()->text().chopped(1))) << otherHymnal()->text().toStdString();

  click(otherHymnal());
  EXPECT_EQ(window().gesangbuch(), Hymnal::Kg);
  EXPECT_EQ(window().windowTitle(), kTitleKg);
  EXPECT_EQ(openCaption(), kSmallCaptionKg218);
  EXPECT_EQ(ui().visibleSongListNames(), QStringLiteral("ListeKg123"));
  EXPECT_EQ(shownEntries(ui().visibleSongList()), QStringList{QStringLiteral("KG 218  Großer Gott, wir loben dich")});
  EXPECT_EQ(field()->text(), QStringLiteral("großer"));
  EXPECT_FALSE(otherHymnal()->isVisible());
}

// A song of both hymnals names its other number in its tooltip.
TEST_F(SearchField, OtherNumberInTheTooltip) {
  start();
  ui().showPage(2);
  QListWidget* songs = ui().songList("ListeEg123");
  const QRect rect = songs->visualItemRect(songs->item(smallEgNr::kEg321));
  const QPoint at(rect.left() + 10, rect.center().y());
  hover(songs->viewport(), at);
  EXPECT_EQ(shownToolTip(songs->viewport(), at), QStringLiteral("Im Gotteslob: KG 405"));
  const QRect other = songs->visualItemRect(songs->item(smallEgNr::kEg001));
  const QPoint atOther(other.left() + 10, other.center().y());
  hover(songs->viewport(), atOther);
  EXPECT_EQ(shownToolTip(songs->viewport(), atOther), QString());
}

}  // namespace
}  // namespace korvalin::test
