// The sound list and the settings file.
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include "app/main_window.h"
#include "settings/program_data.h"

namespace korvalin {
namespace {

// The selected by-number entry's text, or nothing.
std::string selectedText(const QListWidget* list) {
  const auto selected = list->selectedItems();
  return selected.isEmpty() ? std::string() : selected.first()->text().toStdString();
}

void selectByTitle(QListWidget* list, const std::string& title) {
  if (title.empty()) return;
  for (int row = 0; row < list->count(); ++row) {
    if (songFieldFromEntry(list->item(row)->text().toStdString()) == title) {
      list->setCurrentRow(row);
      return;
    }
  }
}

}  // namespace

// Both instrument columns as wide as the longest instrument name needs, the
// rest for the volume; its caption shows in full as the column's tooltip.
void pfGesangbuch::setSoundColumnWidths() {
  const int w = QFontMetrics(font()).horizontalAdvance(QStringLiteral("Pad 7 (Heiligenschein)  "));
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  ListView2_->setColumnWidth(0, w);
  ListView2_->setColumnWidth(1, w);
  ListView2_->setColumnWidth(2, std::max(20, ListView2_->width() - 4 - scrollBar - 2 * w));
  for (int column = 0; column < 3; ++column)
    ListView2_->headerItem()->setToolTip(column, ListView2_->headerItem()->text(column));
}

void pfGesangbuch::xEinstellungSounds() {
  ListView2_->clear();
  for (int index : sounds_.rowOrder()) {
    const SoundColumns columns = soundColumns(sounds_.Sounds[static_cast<std::size_t>(index)]);
    auto* row = new QTreeWidgetItem(ListView2_);
    row->setText(0, QString::fromStdString(columns.melody));
    row->setText(1, QString::fromStdString(columns.accompaniment));
    row->setText(2, QString::fromStdString(columns.volume));
    row->setData(0, Qt::UserRole, QString::number(index));  // the tag: the sound's index as text
  }
  sounds_.normaliseSoundNr();
  const QString tag = QString::number(sounds_.SoundNr);
  for (int i = 0; i < ListView2_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = ListView2_->topLevelItem(i);
    if (row->data(0, Qt::UserRole).toString() == tag) {
      ListView2_->setCurrentItem(row);
      ListView2_->scrollToItem(row);
      break;
    }
  }
}

void pfGesangbuch::soundRowClicked() {
  const QTreeWidgetItem* row = ListView2_->currentItem();
  if (!row) return;
  bool ok = false;
  const int index = row->data(0, Qt::UserRole).toString().toInt(&ok);
  if (!ok) return;
  sounds_.SoundNr = index;
  MCI_Stop();
}

void pfGesangbuch::zzLoadProgramData() {
  sounds_.Sounds = defaultSounds();
  if (const auto stored = readProgramData(paths_.settingsFile)) {
    const int hymnal = stored->hymnal == Hymnal::Eg ? 0 : 1;
    OptionR0_[static_cast<std::size_t>(hymnal)]->click();
    selectByTitle(ListeEg123_, stored->egSong);
    selectByTitle(ListeKg123_, stored->kgSong);
    sounds_.SoundNr = stored->SoundNr;
    sounds_.Sounds = stored->Sounds;
  }
  xEinstellungSounds();
}

void pfGesangbuch::zzSaveProgramData() {
  ProgramData programData;
  programData.hymnal = gesangbuch_;
  programData.egSong = songFieldFromEntry(selectedText(ListeEg123_));
  programData.kgSong = songFieldFromEntry(selectedText(ListeKg123_));
  programData.SoundNr = sounds_.SoundNr;
  programData.Sounds = sounds_.Sounds;
  writeProgramData(paths_.settingsFile, programData);
}

}  // namespace korvalin
