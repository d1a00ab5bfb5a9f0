#include "main_window_driver.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "app/startup.h"
#include "audio/rendering_audio_writer.h"

namespace korvalin::test {

const AudioFileWriter& audioWriter() {
  static const RenderingAudioWriter writer;
  return writer;
}

std::unique_ptr<pfGesangbuch> startShownWindow(const ProgramPaths& paths, PreviewPlayer& player) {
  std::unique_ptr<pfGesangbuch> window = startKorvalin(paths, player, audioWriter());
  if (!window) {
    ADD_FAILURE() << "the window did not start";
    return nullptr;
  }
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) {
    ADD_FAILURE() << "the window was not shown";
    return nullptr;
  }
  return window;
}

void MainWindowDriver::showPage(int page) {
  auto* tabs = control<QTabBar>("TabStrip1");
  ASSERT_NE(tabs, nullptr);
  clickTab(tabs, page - 1);
  ASSERT_EQ(tabs->currentIndex(), page - 1);
}

void MainWindowDriver::chooseHymnal(int index) {
  showPage(Page::Hymnal);
  click(control<QPushButton>("OptionR0", index));
}

void MainWindowDriver::chooseSortTab(int tab, Qt::MouseButton button) {
  showPage(Page::Songs);
  auto* bar = control<QTabBar>("TabStrip2");
  ASSERT_NE(bar, nullptr);
  QTest::mousePress(bar, button, {}, bar->tabRect(tab - 1).center());
  QTest::mouseRelease(bar, button, {}, bar->tabRect(tab - 1).center());
}

QListWidget* MainWindowDriver::songList(const char* name) const { return control<QListWidget>(name); }

QListWidget* MainWindowDriver::visibleSongList() const {
  QListWidget* shown = nullptr;
  for (const char* name : kSongListNames) {
    QListWidget* list = songList(name);
    if (!list || list->isHidden()) continue;
    if (shown) return nullptr;
    shown = list;
  }
  return shown;
}

QString MainWindowDriver::visibleSongListNames() const {
  QString names;
  for (const char* name : kSongListNames)
    if (QListWidget* list = songList(name); list && !list->isHidden())
      names += (names.isEmpty() ? "" : " ") + QString::fromLatin1(name);
  return names;
}

void MainWindowDriver::clickSong(const char* listName, int row) {
  showPage(Page::Songs);
  clickRow(songList(listName), row);
}

QTreeWidget* MainWindowDriver::soundList() const { return control<QTreeWidget>("ListView2"); }

void MainWindowDriver::clickSound(const QString& melody) {
  showPage(Page::Songs);
  QTreeWidget* sounds = soundList();
  ASSERT_NE(sounds, nullptr);
  const auto rows = sounds->findItems(melody, Qt::MatchExactly, 0);
  ASSERT_EQ(rows.size(), 1) << melody.toStdString();
  clickTreeRow(sounds, rows[0]);
  ASSERT_EQ(highlightedSoundName(), melody);
}

QString MainWindowDriver::highlightedSoundName() const {
  const auto selected = soundList()->selectedItems();
  return selected.size() == 1 ? selected.first()->text(0) : QString();
}

int MainWindowDriver::highlightedSound() const {
  const auto selected = soundList()->selectedItems();
  return selected.size() == 1 ? selected.first()->data(0, Qt::UserRole).toString().toInt() : 0;
}

void MainWindowDriver::clickToolbarButton(const char* toolbarName, const char* actionName) {
  showPage(Page::Songs);
  auto* toolbar = control<QToolBar>(toolbarName);
  ASSERT_NE(toolbar, nullptr);
  for (QAction* action : toolbar->actions()) {
    if (action->objectName() != QString::fromUtf8(actionName)) continue;
    QWidget* button = toolbar->widgetForAction(action);
    ASSERT_NE(button, nullptr) << actionName;
    ASSERT_TRUE(button->isVisible()) << actionName << " is not shown in " << toolbarName;
    QTest::mouseClick(button, Qt::LeftButton);
    return;
  }
  FAIL() << "no button " << actionName << " in " << toolbarName;
}

void MainWindowDriver::clickStart(int index) {
  showPage(Page::Songs);
  click(control<QPushButton>("BefStart", index));
}

void MainWindowDriver::clickStop() {
  showPage(Page::Songs);
  click(control<QPushButton>("BefStop"));
}

void MainWindowDriver::clickSave() {
  showPage(Page::Songs);
  click(control<QPushButton>("BefSpeichern"));
}

void MainWindowDriver::pressOnSlider(const char* name, Qt::Key key, int times) {
  showPage(Page::Songs);
  auto* slider = control<QSlider>(name);
  ASSERT_NE(slider, nullptr);
  slider->setFocus();
  for (int i = 0; i < times; ++i) QTest::keyClick(slider, key);
}

}  // namespace korvalin::test
