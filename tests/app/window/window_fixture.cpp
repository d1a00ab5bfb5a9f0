#include "window_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QToolTip>
#include <string>

#include "app/startup.h"
#include "songdata/maker_contact.h"

namespace korvalin::test {
namespace {

// A short song; `melodyMark` and `accompanimentMark` are the Atempause values of
// one melody and one accompaniment event (0 for no breath mark).
SongRecord song(int speed, int storedBreath, int melodyMark, int accompanimentMark) {
  SongRecord s;
  s.head = {0, speed, storedBreath, 0};
  for (std::int16_t i = 0; i < 6; ++i) s.melodie.push_back({static_cast<std::int16_t>(60 + i), 4, 0, 0, 0});
  for (std::int16_t i = 0; i < 4; ++i) s.begleitung.push_back({i, 4, 0, 0, 0});
  s.melodie[2].Atempause = static_cast<std::int16_t>(melodyMark);
  s.begleitung[1].Atempause = static_cast<std::int16_t>(accompanimentMark);
  return s;
}

std::string str(std::string_view text) { return std::string(text); }

}  // namespace

DataFileContent windowTestContent() {
  DataFileContent c;
  c.hilfeText =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 "
      "Hilfe zu Korvalin\\par Neuigkeiten unter " + str(kMakerWebDisplay) + " lesen.\\par}";
  c.infoText =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 "
      "Vorspann, der nirgends erscheint.\\par\n"
      "[x] Rest der Markierungszeile\\par\n"
      "\\b Erstes Thema\\b0\\par\n"
      "Ein Text \\'fcber das Programm.\\par\n"
      "[X]\\par\n"
      "Kontakt\\par\n"
      "Web " + str(kMakerWebDisplay) + " hier.\\par\n"
      "Web2 " + str(kSecondWebDisplay) + " hier.\\par\n"
      "Mail " + str(kMakerEmail) + " hier.\\par\n"
      "[x]\\par\n" +
      str(kMakerEmail) + "\\par\n"
      "Die Adresse steht ganz vorn.}";
  c.egNr = {{"------  Advent", "EG 001  Macht hoch die Tür", "EG 036  Fröhlich soll mein Herze springen",
             "------  Lob und Dank", "EG 316  Lobe den Herren, den mächtigen König der Ehren",
             "EG 321  Nun danket alle Gott *"},
            {0, 1, 2, 0, 3, 4}};
  c.egAz = {{"A bis Z", "Fröhlich soll mein Herze springen  EG 036",
             "Lobe den Herren, den mächtigen König der Ehren  EG 316", "Macht hoch die Tür  EG 001",
             "Nun danket alle Gott *  EG 321"},
            {0, 2, 3, 1, 4}};
  c.kgNr = {{"KG 218  Großer Gott, wir loben dich", "KG 405  Nun danket alle Gott"}, {1, 2}};
  c.kgAz = {{"Großer Gott, wir loben dich  KG 218", "Nun danket alle Gott  KG 405"}, {1, 2}};
  c.egSongs = {song(96, 4, 1, 0), song(120, 7, 0, 0), song(108, 3, 0, 2), song(100, 0, 0, 0)};
  c.kgSongs = {song(80, 5, 1, 0), song(132, 0, 0, 0)};
  return c;
}

void hover(QWidget* widget, const QPoint& pos) { QTest::mouseMove(widget, pos); }

void clickRow(QListWidget* list, int row) {
  ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString();
  ASSERT_LT(row, list->count());
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void clickTab(QTabBar* bar, int tab, Qt::MouseButton button) {
  QTest::mouseClick(bar, button, {}, bar->tabRect(tab).center());
}

QString shownToolTip(QWidget* widget, const QPoint& pos) {
  QToolTip::hideText();
  QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
  QApplication::sendEvent(widget, &event);
  return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

int selectedRow(const QListWidget* list) {
  const auto selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

MessageBoxAnswerer::MessageBoxAnswerer() {
  QObject::connect(&poll_, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll_.stop();
    shown = true;
    title = box->windowTitle();
    icon = box->icon();
    text = box->text().replace("\r\n", "\n");
    if (!box->buttons().isEmpty()) box->buttons().first()->click();
    else box->close();
  });
  poll_.start(20);
}

void WindowTest::SetUp() { ASSERT_TRUE(writeDataFile(paths().dataFile, windowTestContent())); }

void WindowTest::TearDown() {
  QToolTip::hideText();
  window_.reset();
}

pfGesangbuch& WindowTest::start() {
  window_ = startKorvalin(paths(), player_);
  if (!window_) throw std::runtime_error("the window did not start");
  window_->show();
  if (!QTest::qWaitForWindowExposed(window_.get())) throw std::runtime_error("the window was not shown");
  return *window_;
}

pfGesangbuch& WindowTest::restart() {
  window_->close();
  window_.reset();
  return start();
}

QString WindowTest::visibleListName() {
  QString names;
  for (const char* name : {"ListeEg123", "ListeEgAz", "ListeKg123", "ListeKgAz"})
    if (!list(name)->isHidden()) names += (names.isEmpty() ? "" : " ") + QString::fromLatin1(name);
  return names;
}

void WindowTest::showPage(int page) {
  auto* tabs = findWidget<QTabBar>(*window_, "TabStrip1");
  clickTab(tabs, page - 1);
  ASSERT_EQ(tabs->currentIndex(), page - 1);
}

void WindowTest::chooseHymnal(int index) {
  showPage(1);
  QTest::mouseClick(findIndexed<QPushButton>(*window_, "OptionR0", index), Qt::LeftButton);
}

void WindowTest::chooseSortTab(int tab, Qt::MouseButton button) {
  showPage(2);
  auto* bar = findWidget<QTabBar>(*window_, "TabStrip2");
  QTest::mousePress(bar, button, {}, bar->tabRect(tab - 1).center());
  QTest::mouseRelease(bar, button, {}, bar->tabRect(tab - 1).center());
}

void WindowTest::clickSong(const char* listName, int row) {
  showPage(2);
  clickRow(list(listName), row);
}

void WindowTest::clickSound(const QString& melody) {
  showPage(2);
  auto* sounds = findWidget<QTreeWidget>(*window_, "ListView2");
  const auto rows = sounds->findItems(melody, Qt::MatchExactly, 0);
  ASSERT_EQ(rows.size(), 1) << melody.toStdString();
  QTest::mouseClick(sounds->viewport(), Qt::LeftButton, {}, sounds->visualItemRect(rows[0]).center());
}

}  // namespace korvalin::test
