// The information page: topics cut at the "[x]" markers, and the three links
// that show a hand pointer and a tooltip and open their targets.
#include <QDesktopServices>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QUrl>

#include "songdata/cp1252.h"
#include "songdata/maker_contact.h"
#include "window_fixture.h"

namespace korvalin::test {
namespace {

// Takes the addresses the program hands to the desktop.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls.append(url); }
};

class InfoPage : public WindowTest {
 protected:
  QTextEdit* infoBox() { return ui().control<QTextEdit>("RtfInfo"); }
  QListWidget* topics() { return ui().control<QListWidget>("ListeInfo"); }
  void showTopic(int row) {
    ui().showPage(3);
    clickRow(topics(), row);
  }
  // The middle of the character at `position` of the box, in its viewport.
  static QPoint characterCentre(QTextEdit* box, int position) {
    QTextCursor cursor(box->document());
    cursor.setPosition(position);
    const QRect left = box->cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect right = box->cursorRect(cursor);
    EXPECT_EQ(left.y(), right.y()) << "character " << position << " is the last of its line";
    EXPECT_GT(right.x(), left.x() + 1) << "character " << position;
    return {(left.x() + right.x()) / 2, left.center().y()};
  }
  struct PointerState {
    bool hand;
    bool iBeam;
    QString tip;
    QString shownTip;
  };
  // Rests the pointer on a character of the box and reports what the user sees.
  // The last character before a hard or a soft line break has no neighbour on its line.
  static bool endsALine(QTextEdit* box, int position) {
    if (box->toPlainText().at(position) == '\n' || position + 1 >= box->toPlainText().size()) return true;
    QTextCursor cursor(box->document());
    cursor.setPosition(position);
    const int y = box->cursorRect(cursor).y();
    cursor.setPosition(position + 1);
    return box->cursorRect(cursor).y() != y || box->toPlainText().at(position + 1) == '\n';
  }
  static PointerState pointAt(QTextEdit* box, int position) {
    const QPoint at = characterCentre(box, position);
    hover(box->viewport(), at);
    const Qt::CursorShape shape = box->viewport()->cursor().shape();
    return {shape == Qt::BitmapCursor, shape == Qt::IBeamCursor, box->toolTip(), shownToolTip(box->viewport(), at)};
  }
};

struct LinkCase {
  QString display;
  QString tip;
  QUrl target;
};
const LinkCase kLinks[] = {
    {qs(kMakerWebDisplay), "Seite anzeigen", QUrl("https://www.daskaro.example/programme/Korvalin.html")},
    {qs(kSecondWebDisplay), "Seite anzeigen", QUrl(qs(kSecondWebTarget))},
    {qs(kMakerEmail), "E-Mail senden", QUrl("mailto:korvalin@daskaro.example?Subject=Programm 'Korvalin'")},
};
constexpr int kContactTopic = 1;

TEST_F(InfoPage, ListShowsTopics) {
  start();
  ASSERT_EQ(topics()->count(), 3);
  EXPECT_EQ(topics()->item(0)->text(), "Erstes Thema");
  EXPECT_EQ(topics()->item(1)->text(), "Kontakt");
  EXPECT_EQ(topics()->item(2)->text(), qs(kMakerEmail));
  EXPECT_EQ(topics()->currentRow(), 0);
  EXPECT_TRUE(infoBox()->toPlainText().startsWith("Erstes Thema\n")) << "the first topic is shown at start";

  const struct {
    int row;
    QString start;
    QString body;
    QStringList otherTopics;
    bool boldTitle;
  } shown[] = {
      {1, "Kontakt\n", "Web2 " + qs(kSecondWebDisplay) + " hier.", {"Erstes Thema", "Die Adresse"}, false},
      {2, qs(kMakerEmail) + "\n", "Die Adresse steht ganz vorn.", {"Kontakt", "Web2", "Ein Text"}, false},
      {0, "Erstes Thema\n", "Ein Text über das Programm.", {"Kontakt", "Die Adresse"}, true},
  };
  for (const auto& s : shown) {
    SCOPED_TRACE("topic " + std::to_string(s.row));
    showTopic(s.row);
    const QString text = infoBox()->toPlainText();
    EXPECT_TRUE(text.startsWith(s.start)) << text.toStdString();
    EXPECT_TRUE(text.contains(s.body)) << text.toStdString();
    for (const QString& never : QStringList{"[x]", "Vorspann", "Rest der Markierungszeile"} + s.otherTopics)
      EXPECT_FALSE(text.contains(never, Qt::CaseInsensitive)) << never.toStdString();
    EXPECT_EQ(infoBox()->document()->begin().begin().fragment().charFormat().fontWeight() == QFont::Bold,
              s.boldTitle);
  }
}

// One character before and after a link's text nothing shows; on its first,
// middle and last character the hand and the tooltip do; leaving resets both.
TEST_F(InfoPage, HandOverLinkOnly) {
  start();
  showTopic(kContactTopic);
  QTextEdit* box = infoBox();
  for (const LinkCase& link : kLinks) {
    SCOPED_TRACE(link.display.toStdString());
    const int p = static_cast<int>(box->toPlainText().indexOf(link.display));
    ASSERT_GT(p, 0);
    const int n = static_cast<int>(link.display.size());
    const struct {
      int position;
      bool onLink;
    } points[] = {{p - 1, false}, {p, true}, {p + n / 2, true}, {p + n - 1, true}, {p + n, false}};
    for (const auto& point : points) {
      SCOPED_TRACE("character " + std::to_string(point.position - p) + " of the link");
      const PointerState state = pointAt(box, point.position);
      EXPECT_EQ(state.hand, point.onLink);
      EXPECT_EQ(state.iBeam, !point.onLink) << "over text the pointer is the I-beam, as in the help box";
      EXPECT_EQ(state.tip, point.onLink ? link.tip : QString());
      EXPECT_EQ(state.shownTip, point.onLink ? link.tip : QString());
    }
  }
}

TEST_F(InfoPage, NoHiddenLinks) {
  start();
  showTopic(0);
  const QString text = infoBox()->toPlainText();
  ASSERT_TRUE(text.contains("Version und Ordner"));
  for (int i = 0; i < text.size(); ++i) {
    if (endsALine(infoBox(), i)) continue;
    SCOPED_TRACE("character " + std::to_string(i));
    EXPECT_FALSE(pointAt(infoBox(), i).hand);
  }
  // The third topic begins with the e-mail address: its character 0 is no link, character 1 is.
  showTopic(2);
  ASSERT_TRUE(infoBox()->toPlainText().startsWith(qs(kMakerEmail)));
  EXPECT_FALSE(pointAt(infoBox(), 0).hand);
  EXPECT_EQ(pointAt(infoBox(), 0).tip, QString());
  EXPECT_TRUE(pointAt(infoBox(), 1).hand);
  EXPECT_EQ(pointAt(infoBox(), 1).tip, "E-Mail senden");
}

TEST_F(InfoPage, HelpHasNoLiveLinks) {
  start();
  ui().showPage(4);
  auto* help = ui().control<QTextEdit>("RtfHilfe");
  const int p = static_cast<int>(help->toPlainText().indexOf(qs(kMakerWebDisplay)));
  ASSERT_GT(p, 0);
  const PointerState state = pointAt(help, p + 3);
  EXPECT_FALSE(state.hand);
  EXPECT_TRUE(state.iBeam);
  EXPECT_EQ(state.shownTip, QString());
}

// A title too long for one line takes two; a rule drawn across the list under
// every topic, and nowhere inside one, shows which lines belong together.
TEST_F(InfoPage, TopicIsOneEntry) {
  DataFileContent content = smallHymnals();
  const std::string longTitle = "Die Gesangbücher und unsere Liederauswahl";
  content.infoText = "{\\rtf1\\ansi [x]\\par Kurz\\par Text\\par [x]\\par " + utf8ToCp1252(longTitle) +
                     "\\par Text\\par [x]\\par Ende\\par Text\\par}";
  ASSERT_TRUE(writeDataFile(paths().dataFile, content));
  start();
  ui().showPage(3);
  QListWidget* list = topics();
  ASSERT_EQ(list->count(), 3);
  const QImage shown = list->viewport()->grab().toImage();
  const QColor background = list->viewport()->palette().color(QPalette::Base);
  const QColor selected = list->palette().color(QPalette::Highlight);
  // Whether a row of the picture is one line across the list in a colour other
  // than the background of an entry, selected or not.
  const auto ruleAt = [&](int y) {
    const QRgb first = shown.pixel(2, y);
    if (QColor(first) == background || QColor(first) == selected) return false;
    for (int x = 2; x < shown.width() - 2; ++x)
      if (shown.pixel(x, y) != first) return false;
    return true;
  };
  for (int row = 0; row < list->count(); ++row) {
    SCOPED_TRACE(row);
    const QRect entry = list->visualItemRect(list->item(row));
    const int lines = row == 1 ? 2 : 1;
    EXPECT_GE(entry.height(), lines * list->fontMetrics().lineSpacing()) << "the whole title shows";
    bool ruleUnder = false;
    for (int y = entry.bottom() - 2; y <= entry.bottom() + 1 && y < shown.height(); ++y) ruleUnder = ruleUnder || ruleAt(y);
    EXPECT_TRUE(ruleUnder) << "a rule under the topic";
    for (int y = entry.top() + 2; y < entry.bottom() - 3; ++y) EXPECT_FALSE(ruleAt(y)) << "a rule inside the topic at " << y;
  }
}

TEST_F(InfoPage, LeftClickOpensLink) {
  start();
  showTopic(kContactTopic);
  UrlCatcher catcher;
  for (const char* scheme : {"https", "http", "mailto"}) QDesktopServices::setUrlHandler(scheme, &catcher, "open");
  QTextEdit* box = infoBox();
  for (const LinkCase& link : kLinks) {
    SCOPED_TRACE(link.display.toStdString());
    const int p = static_cast<int>(box->toPlainText().indexOf(link.display));
    const QPoint at = characterCentre(box, p + 2);
    hover(box->viewport(), at);
    catcher.urls.clear();
    QTest::mousePress(box->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(box->viewport(), Qt::RightButton, {}, at);
    ui().control<QMenu>("mnuBearbeiten")->close();
    EXPECT_TRUE(catcher.urls.isEmpty());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(catcher.urls, QList<QUrl>{link.target});
  }
  for (const char* scheme : {"https", "http", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
}

// Tab goes from link to link inside the text; each is named as a link, and
// Enter opens it.
TEST_F(InfoPage, TabAndEnterOpenLinks) {
  start();
  showTopic(kContactTopic);
  UrlCatcher catcher;
  for (const char* scheme : {"https", "http", "mailto"}) QDesktopServices::setUrlHandler(scheme, &catcher, "open");
  QTextEdit* box = infoBox();
  box->setFocus(Qt::TabFocusReason);
  QStringList chosen;
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());
    const QString link = box->textCursor().selectedText();
    chosen << link;
    EXPECT_TRUE(box->accessibleDescription().startsWith(QStringLiteral("Link: ") + link)) << link.toStdString();
    catcher.urls.clear();
    QTest::keyClick(box, Qt::Key_Return);
    for (const LinkCase& expected : kLinks)
      if (expected.display == link) {
        EXPECT_EQ(catcher.urls, QList<QUrl>{expected.target}) << link.toStdString();
      }
  }
  QStringList displays;
  for (const LinkCase& link : kLinks) displays << link.display;
  chosen.sort();
  displays.sort();
  EXPECT_EQ(chosen, displays);
  for (const char* scheme : {"https", "http", "mailto"}) QDesktopServices::unsetUrlHandler(scheme);
}

// Without a browser or mail program a click on an address says so in German,
// instead of doing nothing.
TEST_F(InfoPage, LinkWithoutBrowserTold) {
  start();
  showTopic(kContactTopic);
  const QByteArray path = qgetenv("PATH");
  const TempDir empty;
  qputenv("PATH", QByteArray::fromStdString(empty.path().string()));  // no xdg-open, no browser
  for (const char* name : {"BROWSER", "DEFAULT_BROWSER"}) qunsetenv(name);
  QTextEdit* box = infoBox();
  const LinkCase& link = kLinks[0];
  const QPoint at = characterCentre(box, static_cast<int>(box->toPlainText().indexOf(link.display)) + 2);
  hover(box->viewport(), at);
  MessageBoxAnswerer answer;
  QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
  qputenv("PATH", path);
  ASSERT_TRUE(answer.shown);
  EXPECT_EQ(answer.title, QStringLiteral("Adresse öffnen"));
  EXPECT_TRUE(answer.text.startsWith(QStringLiteral("Die Adresse konnte nicht geöffnet werden:\n") +
                                     link.target.toDisplayString()))
      << answer.text.toStdString();
}

}  // namespace
}  // namespace korvalin::test

#include "info_page_test.moc"
