#include "soak_window.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>

#include "songdata/caption.h"

namespace korvalin::test {
namespace {

int pick(std::mt19937& random, int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

}  // namespace

SoakWindow::SoakWindow(std::mt19937& random) : random_(random) {
  const ProgramPaths paths = ProgramPaths::inFolder(dir_.path());
  std::filesystem::copy_file(KORVALIN_BUNDLED_DATA_FILE, paths.dataFile);
  window_ = startShownWindow(paths, player_);
}

SoakWindow::~SoakWindow() {
  if (window_) window_->close();
  window_.reset();
}

void SoakWindow::clickRandomSong() {
  ui().showPage(Page::Songs);
  QListWidget* list = ui().visibleSongList();
  if (list && list->count() > 0) clickRow(list, pick(random_, list->count()));
}

void SoakWindow::chooseHymnal(int index) { ui().chooseHymnal(index); }

void SoakWindow::chooseSortTab(int tab) { ui().chooseSortTab(tab); }

void SoakWindow::moveRandomSlider() {
  ui().showPage(Page::Songs);
  auto* slider = ui().control<QSlider>(pick(random_, 2) == 0 ? "SliderTransponieren" : "SliderSpeed");
  if (!slider->isEnabled()) return;
  slider->setSliderPosition(slider->minimum() + pick(random_, slider->maximum() - slider->minimum() + 1));
}

void SoakWindow::clickRandomSound() {
  ui().showPage(Page::Songs);
  QTreeWidget* sounds = ui().soundList();
  if (sounds->topLevelItemCount() == 0) return;
  clickTreeRow(sounds, sounds->topLevelItem(pick(random_, sounds->topLevelItemCount())));
}

void SoakWindow::answerSoundEditor(QWidget& editor) {
  for (int side = 0; side < 2; ++side) {
    QListWidget* groups = groupList(editor, side);
    if (groups->count() > 0) clickRow(groups, pick(random_, groups->count()));
    QListWidget* instruments = instrumentList(editor, side);
    if (instruments->count() > 0) clickRow(instruments, pick(random_, instruments->count()));
  }
  auto* volume = control<QSlider>(editor, "SliderVol");
  volume->setSliderPosition(volume->minimum() + pick(random_, volume->maximum() - volume->minimum() + 1));
  clickEditorButton(editor, "BefOk");
}

void SoakWindow::answerModal(QWidget* modal) {
  ++answered_;
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    QAbstractButton* answer = nullptr;
    if (box->button(QMessageBox::Yes))
      answer = box->button(pick(random_, 2) == 0 ? QMessageBox::Yes : QMessageBox::No);
    else if (!box->buttons().isEmpty())
      answer = box->buttons().first();
    if (answer) answer->click();
    else box->close();
  } else if (modal->objectName() == QLatin1String("GesangbuchSoundBearbeiten")) {
    answerSoundEditor(*modal);
  } else {
    modal->close();
  }
}

int SoakWindow::soundCommand(const char* key) {
  // The command's dialogs run their own event loop; this timer answers them from inside it.
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [this] {
    if (QWidget* modal = QApplication::activeModalWidget()) answerModal(modal);
  });
  answerer.start(0);
  const int before = answered_;
  ui().clickSoundCommand(key);
  answerer.stop();
  return answered_ - before;
}

void SoakWindow::pressReset() {
  ui().clickToolbarButton("Toolbar1", "LiedReset");
}

void SoakWindow::pressPreview(int index) {
  QTimer answerer;  // a song that cannot be built, or none open, brings a message
  QObject::connect(&answerer, &QTimer::timeout, [this] {
    if (QWidget* modal = QApplication::activeModalWidget()) answerModal(modal);
  });
  answerer.start(0);
  ui().clickStart(index);
  answerer.stop();
}

void SoakWindow::pressStop() {
  ui().clickStop();
}

std::string SoakWindow::brokenInvariant() {
  int visible = 0;
  for (const char* name : kSongListNames) visible += ui().songList(name)->isHidden() ? 0 : 1;
  if (visible != 1) return std::to_string(visible) + " song lists visible";
  QListWidget* list = ui().visibleSongList();
  const bool eg = window_->gesangbuch() == Hymnal::Eg;
  if (list->objectName().startsWith(QLatin1String(eg ? "ListeKg" : "ListeEg")))
    return "the visible list " + list->objectName().toStdString() + " is not of the chosen hymnal";

  const int sortTab = ui().control<QTabBar>("TabStrip2")->currentIndex();
  if (sortTab != window_->sortierung() - 1)
    return "sort tab " + std::to_string(sortTab + 1) + " chosen, lists sorted by " + std::to_string(window_->sortierung());

  const SongModel& song = window_->song();
  if (song.isOpen()) {
    const auto selected = list->selectedItems();
    if (selected.isEmpty()) return "song \"" + song.LiedBezeichnung + "\" open, nothing selected";
    const bool alphabetical = list->objectName().endsWith(QLatin1String("Az"));
    const std::string expected = captionFromEntry(selected.first()->text().toStdString(),
                                                  alphabetical ? SortOrder::Alphabetical : SortOrder::ByNumber);
    if (expected != song.LiedBezeichnung)
      return "open caption \"" + song.LiedBezeichnung + "\", selected entry gives \"" + expected + "\"";
  }

  const SoundTable& sounds = window_->sounds();
  if (sounds.SoundNr < 1 || sounds.SoundNr > sounds.count())
    return "SoundNr " + std::to_string(sounds.SoundNr) + " outside 1 to " + std::to_string(sounds.count());
  QTreeWidget* soundList = ui().soundList();
  if (soundList->topLevelItemCount() != sounds.count())
    return std::to_string(soundList->topLevelItemCount()) + " sound rows for " + std::to_string(sounds.count()) +
           " sounds";
  const QTreeWidgetItem* current = soundList->currentItem();
  if (!current || !current->isSelected() || current->data(0, Qt::UserRole).toString().toInt() != sounds.SoundNr)
    return "the selected sound row is not sound " + std::to_string(sounds.SoundNr);
  return {};
}

}  // namespace korvalin::test
