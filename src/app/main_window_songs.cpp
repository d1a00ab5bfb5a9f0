// Song lists, opening and clearing a song, and the song settings.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabBar>

#include "app/main_window.h"
#include "playback/preview_player.h"
#include "songdata/caption.h"
#include "songdata/song_record.h"

namespace korvalin {
namespace {

const QString kSongTitle = QStringLiteral("Lied öffnen");
const QString kSongNotOpened = QStringLiteral("Das ausgewählte Lied konnte nicht geöffnet werden!");

void fillList(QListWidget* list, const SongList& songs) {
  list->setUpdatesEnabled(false);
  for (std::size_t k = 0; k < songs.size(); ++k) {
    auto* item = new QListWidgetItem(QString::fromStdString(songs.texts[k]));
    item->setData(Qt::UserRole, songs.keys[k]);
    list->addItem(item);
  }
  list->setUpdatesEnabled(true);
}

int keyOf(const QListWidget* list) {
  const auto selected = list->selectedItems();
  return selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
}

}  // namespace

void pfGesangbuch::fillSongLists() {
  fillList(ListeEg123_, catalogue_.egNr);
  fillList(ListeEgAz_, catalogue_.egAz);
  fillList(ListeKg123_, catalogue_.kgNr);
  fillList(ListeKgAz_, catalogue_.kgAz);
}

void pfGesangbuch::setWindowTitleForHymnal() {
  setWindowTitle(gesangbuch_ == Hymnal::Eg ? QStringLiteral(" Korvalin  [Evangelisches Gesangbuch]")
                                           : QStringLiteral(" Korvalin  [Katholisches Gesangbuch 'Gotteslob']"));
}

void pfGesangbuch::chooseHymnal(int index) {
  MCI_Stop();
  OptionR0_[static_cast<std::size_t>(index)]->setChecked(true);
  listenWechsel_ = true;
  if (index == 0) {
    gesangbuch_ = Hymnal::Eg;
    if (sortierung_ == 2) {
      ListeKgAz_->hide();
      ListeEgAz_->show();
    } else {
      ListeKg123_->hide();
      ListeEg123_->show();
    }
  } else {
    gesangbuch_ = Hymnal::Kg;
    if (sortierung_ == 2) {
      ListeEgAz_->hide();
      ListeKgAz_->show();
    } else {
      ListeEg123_->hide();
      ListeKg123_->show();
    }
  }
  listenWechsel_ = false;
  setWindowTitleForHymnal();
  zzLiedLaden();
}

void pfGesangbuch::xRegisterEinrichten2(int ind) {
  if (ind == sortierung_) return;
  sortierung_ = ind;
  if (TabStrip2_->currentIndex() != ind - 1) {
    const QSignalBlocker blocker(TabStrip2_);
    TabStrip2_->setCurrentIndex(ind - 1);
  }
  for (QListWidget* list : {ListeEg123_, ListeEgAz_, ListeKg123_, ListeKgAz_}) list->hide();
  listenWechsel_ = true;
  const bool eg = gesangbuch_ == Hymnal::Eg;
  if (ind == 1) (eg ? ListeEg123_ : ListeKg123_)->show();
  else if (ind == 2) (eg ? ListeEgAz_ : ListeKgAz_)->show();
  listenWechsel_ = false;
}

QListWidget* pfGesangbuch::twinOf(QListWidget* list) const {
  if (list == ListeEg123_) return ListeEgAz_;
  if (list == ListeEgAz_) return ListeEg123_;
  if (list == ListeKg123_) return ListeKgAz_;
  return ListeKg123_;
}

QListWidget* pfGesangbuch::visibleList() const {
  const bool eg = gesangbuch_ == Hymnal::Eg;
  QListWidget* byNumber = eg ? ListeEg123_ : ListeKg123_;
  return byNumber->isHidden() ? (eg ? ListeEgAz_ : ListeKgAz_) : byNumber;
}

// A click on a list entry (also a selection made by the program) selects the
// same song in the twin list and opens the song.
void pfGesangbuch::listClicked(QListWidget* list) {
  if (listenWechsel_ || listenAbgleich_) return;
  listenAbgleich_ = true;
  const int key = keyOf(list);
  QListWidget* twin = twinOf(list);
  if (key <= 0) {
    twin->setCurrentRow(-1);
    twin->clearSelection();
  } else {
    for (int row = 0; row < twin->count(); ++row) {
      if (twin->item(row)->data(Qt::UserRole).toInt() == key) {
        twin->setCurrentRow(row);
        break;
      }
    }
  }
  listenAbgleich_ = false;
  zzLiedLaden();
}

void pfGesangbuch::zzLiedZuruecksetzen() {
  MCI_Stop();
  song_.clear();
  BezDatei_->clear();
  std::error_code ec;
  std::filesystem::remove(paths_.previewFile, ec);
  LiedReset_->setEnabled(false);
  for (QWidget* w : std::initializer_list<QWidget*>{SliderTransponieren_, SliderSpeed_, SliderAtempause_,
                                                    BezTransponierenV_, BezSpeedV_, BezAtempauseV_})
    w->setEnabled(false);
  setSliderValue(SliderTransponieren_, 0);
  setSliderValue(SliderSpeed_, kSpeedNeutral);
  setSliderValue(SliderAtempause_, 0);
  BezTransponierenV_->setText(QStringLiteral("0"));
  BezSpeedV_->setText(QString::number(kSpeedNeutral));
  BezAtempauseV_->setText(QStringLiteral("0"));
}

void pfGesangbuch::zzLiedLaden() {
  zzLiedZuruecksetzen();
  if (!QFile::exists(QString::fromStdString(paths_.dataFile.string()))) {
    QMessageBox::information(this, kSongTitle, kSongNotOpened);
    return;
  }
  QListWidget* source = visibleList();
  const int key = keyOf(source);
  if (key == 0) return;
  const bool alphabetical = source == ListeEgAz_ || source == ListeKgAz_;
  const auto position = catalogue_.songPosition(gesangbuch_, key);
  const SongReadResult read = position ? readSongRecord(paths_.dataFile, *position)
                                       : SongReadResult{SongReadStatus::Damaged, {}};
  if (read.status != SongReadStatus::Ok) {
    QMessageBox::information(this, kSongTitle,
                             read.status == SongReadStatus::Missing
                                 ? kSongNotOpened
                                 : kSongNotOpened + QStringLiteral("\nDie Datei ist beschädigt."));
    return;
  }
  const std::string caption = captionFromEntry(source->selectedItems().first()->text().toStdString(),
                                               alphabetical ? SortOrder::Alphabetical : SortOrder::ByNumber);
  // The caption is set last (inside open), so the slider handlers below still see no song.
  SongModel opened;
  opened.open(read.record, {});
  setSliderValue(SliderSpeed_, opened.defaultSpeedSlider());
  setSliderValue(SliderTransponieren_, 0);
  BezSpeedV_->setText(QString::number(opened.defaultSpeedSlider()));
  refreshTransposeLabel();
  for (QWidget* w : std::initializer_list<QWidget*>{SliderTransponieren_, SliderSpeed_, BezTransponierenV_, BezSpeedV_})
    w->setEnabled(true);
  SliderAtempause_->setEnabled(opened.AtempausenVorhanden);
  BezAtempauseV_->setEnabled(opened.AtempausenVorhanden);
  setSliderValue(SliderAtempause_, opened.defaultBreathSlider());
  BezAtempauseV_->setText(QString::number(SliderAtempause_->value()));
  song_.open(read.record, caption);
  BezDatei_->setText(QString::fromStdString(song_.LiedBezeichnung));
}

void pfGesangbuch::setSliderValue(QSlider* slider, int value) { slider->setValue(value); }

void pfGesangbuch::refreshTransposeLabel() {
  const int n = SliderTransponieren_->value();
  BezTransponierenV_->setText(n > 0 ? QStringLiteral("+%1").arg(n) : QString::number(n));
}

void pfGesangbuch::transposeChanged(int value) {
  MCI_Stop();
  if (!song_.isOpen()) return;
  if (song_.LiedEinstellungen.Transponieren == value + 11) return;
  song_.LiedEinstellungen.Transponieren = static_cast<std::uint8_t>(value + 11);
  refreshTransposeLabel();
  song_.LiedGeaendert = true;
  LiedReset_->setEnabled(true);
}

void pfGesangbuch::speedChanged(int value) {
  MCI_Stop();
  if (!song_.isOpen()) return;
  if (song_.LiedEinstellungen.Speed == value) return;
  song_.LiedEinstellungen.Speed = static_cast<std::uint8_t>(value);
  BezSpeedV_->setText(QString::number(value));
  song_.LiedGeaendert = true;
  LiedReset_->setEnabled(true);
}

void pfGesangbuch::resetSongSettings() {
  if (!song_.isOpen()) return;
  song_.LiedEinstellungen.Speed = static_cast<std::uint8_t>(song_.LiedKopf.Speed);
  song_.LiedEinstellungen.Atempause = static_cast<std::uint8_t>(song_.LiedKopf.Atempause);
  song_.LiedEinstellungen.Transponieren = 11;
  setSliderValue(SliderTransponieren_, 0);
  setSliderValue(SliderSpeed_, song_.defaultSpeedSlider());
  BezSpeedV_->setText(QString::number(song_.defaultSpeedSlider()));
  if (song_.AtempausenVorhanden) setSliderValue(SliderAtempause_, song_.defaultBreathSlider());
  refreshTransposeLabel();
  BezAtempauseV_->setText(QString::number(SliderAtempause_->value()));
  song_.LiedGeaendert = false;
  LiedReset_->setEnabled(false);
}

BuildSettings pfGesangbuch::buildSettings() const {
  BuildSettings s;
  s.speed = SliderSpeed_->value();
  s.transposition = SliderTransponieren_->value();
  s.breathPause = SliderAtempause_->value();
  const Sound& sound = sounds_.current();
  s.melodyProgram = sound.MelodieInstr;
  s.accompanimentProgram = sound.AkkordInstr;
  s.accompanimentVolume = sound.AkkordVol;
  return s;
}

}  // namespace korvalin
