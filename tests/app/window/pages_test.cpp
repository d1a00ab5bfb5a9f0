// The four pages behind the window's tabs and the headings on them.
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>

#include "window_fixture.h"

namespace korvalin::test {
namespace {

using Pages = WindowTest;

QString visiblePages(const pfGesangbuch& window) {
  QString pages;
  for (int i = 1; i <= 4; ++i)
    if (control<QWidget>(window, QString("FrameR%1").arg(i).toLatin1().constData())->isVisible())
      pages += QString::number(i);
  return pages;
}

TEST_F(Pages, EachTabShowsItsPage) {
  start();
  auto* tabs = ui().control<QTabBar>("TabStrip1");
  const QStringList captions{"Gesangbücher", "Lieder zum Gesangbuch", "Infos  ", "Hilfe  "};
  const QStringList tips{"Gesangbuch auswählen (Strg+1)", "Lieder zum Gesangbuch anzeigen (Strg+2)",
                         "Weitere Informationen (Strg+3)", "Hilfe zum Programm (Strg+4)"};
  ASSERT_EQ(tabs->count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tabs->tabText(i), captions[i]);
    EXPECT_EQ(tabs->tabToolTip(i), tips[i]);
  }
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(visiblePages(window()), "1");
  for (int page : {2, 3, 3, 4, 1}) {
    SCOPED_TRACE("page " + std::to_string(page));
    ui().showPage(page);
    EXPECT_EQ(visiblePages(window()), QString::number(page));
    EXPECT_EQ(window().aktivesRegister(), page);
  }
}

// The characters of a box that are set in bold.
QString boldText(QTextEdit* box) {
  QString bold;
  QTextCursor cursor(box->document());
  const QString text = box->toPlainText();
  for (int i = 0; i < text.size(); ++i) {
    cursor.setPosition(i + 1);
    if (cursor.charFormat().fontWeight() == QFont::Bold) bold += text[i];
  }
  return bold;
}

// The hymnal descriptions count the songs of the data file: entries with a key above 0.
TEST_F(Pages, HeadingsWithBoldPhrase) {
  start();
  const struct {
    int index;
    QString text;
    QString bold;
  } headings[] = {
      {0,
       "Mit diesem Programm können Sie Lieder aus dem evangelischen und katholischen Gesangbuch als MIDI- oder "
       "Audiodatei speichern und für Ihr Handy als Klingelton oder Handymelodie einsetzen.\niPhone: M4R\n"
       "Android: MP3 oder OGG\nÄltere Handys: MIDI\n\nWählen Sie ein Gesangbuch aus und aktivieren Sie "
       "anschließend das Register »Lieder zum Gesangbuch«:",
       "Mit diesem Programm"},
      {1,
       "Evangelisches Gesangbuch - Sie finden hier 4 Lieder aus dem Stammteil. Der Stammteil umfasst die Lieder "
       "1-535. ",
       "Evangelisches Gesangbuch"},
      {2, "Katholisches Gesangbuch »Gotteslob« - Sie finden hier 2 Lieder, die auch im Evangelischen Gesangbuch "
          "stehen. ",
       "Katholisches Gesangbuch »Gotteslob«"},
      {3,
       "Wählen Sie ein Lied aus der Liste, markieren Sie den gewünschten Sound und spielen Sie das Lied über die "
       "Lautsprecher-Schaltflächen vor.",
       "Wählen"},
  };
  for (const auto& h : headings) {
    SCOPED_TRACE("Rtf1 " + std::to_string(h.index));
    QTextEdit* box = ui().control<QTextEdit>("Rtf1", h.index);
    EXPECT_EQ(box->toPlainText(), h.text);
    EXPECT_EQ(boldText(box), h.bold);
    EXPECT_EQ(box->textCursor().position(), 0);
    EXPECT_TRUE(box->isReadOnly());
  }
}

}  // namespace
}  // namespace korvalin::test
