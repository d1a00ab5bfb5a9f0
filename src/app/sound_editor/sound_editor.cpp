#include "app/sound_editor/sound_editor.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>

#include "session/messages.h"
#include "session/sound_library.h"
#include "sounds/instrument_table.h"

#include "app/widgets/accessibility.h"
#include "app/widgets/focus_outline.h"
#include "app/widgets/list_tip.h"
#include "app/widgets/screen_units.h"

namespace korvalin {
namespace {


const QString kInstruction = QStringLiteral(
    "Wählen Sie das Instrument für die Melodie und die Begleitung aus. "
    "Klicken Sie zuerst auf eine Gruppe und dann auf das gewünschte Instrument. "
    "Stellen Sie die Begleitlautstärke ein und klicken Sie anschließend "
    "auf »OK«:");

QString threeDigits(int program) { return QStringLiteral("%1").arg(program + 1, 3, 10, QLatin1Char('0')); }

}  // namespace

QString soundEditCaption(const Sound& sound) {
  return QStringLiteral("Sound bearbeiten  [ ") + threeDigits(sound.MelodieInstr) + QLatin1Char(' ') +
         QString::fromStdString(bareInstrumentName(sound.MelodieInstr)) + QStringLiteral("  +  ") +
         threeDigits(sound.AkkordInstr) + QLatin1Char(' ') +
         QString::fromStdString(bareInstrumentName(sound.AkkordInstr)) + QStringLiteral("  +  BL ") +
         QString::number(sound.AkkordVol) + QStringLiteral(" ]");
}

GesangbuchSoundBearbeiten::GesangbuchSoundBearbeiten(SoundTestActions actions, QWidget* parent)
    : QDialog(parent), actions_(std::move(actions)) {
  installAccessibility();
  installFocusOutline();
  setObjectName(QStringLiteral("GesangbuchSoundBearbeiten"));
  // A fixed dialog that is left only through "OK" or "Abbrechen": no close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  twipsPerPixel_ = screenTwipsPerPixel();
  // The places were laid out for a small dialog font of 8 points.
  QFont dialogFont = font();
  dialogFont.setPointSizeF(8);
  setFont(dialogFont);

  buildControls();
  layoutControls();

  for (int spur = 0; spur < 2; ++spur) {
    QListWidget* groups = ListGruppe_[static_cast<std::size_t>(spur)];
    QListWidget* instruments = ListInstrument_[static_cast<std::size_t>(spur)];
    connect(groups, &QListWidget::currentRowChanged, this, [this, spur](int row) {
      if (row >= 0) groupSelected(spur);
    });
    connect(groups, &QListWidget::itemClicked, this, &GesangbuchSoundBearbeiten::stopPlayback);
    connect(instruments, &QListWidget::currentRowChanged, this, &GesangbuchSoundBearbeiten::stopPlayback);
    connect(instruments, &QListWidget::itemClicked, this, &GesangbuchSoundBearbeiten::stopPlayback);
  }
  connect(SliderVol_, &QSlider::actionTriggered, this, &GesangbuchSoundBearbeiten::stopPlayback);
  connect(SliderVol_, &QSlider::sliderMoved, this, [this](int value) { BezVolV_->setText(QString::number(value)); });
  connect(SliderVol_, &QSlider::valueChanged, this, [this](int value) {
    working_.AkkordVol = static_cast<std::int16_t>(value);
    BezVolV_->setText(QString::number(value));
  });
  for (int index = 0; index < 3; ++index)
    connect(BefV_[static_cast<std::size_t>(index)], &QPushButton::clicked, this, [this, index] { soundTest(index); });
  connect(BefStop_, &QPushButton::clicked, this, &GesangbuchSoundBearbeiten::stopPlayback);
  connect(BefOk_, &QPushButton::clicked, this, &GesangbuchSoundBearbeiten::okClicked);
  connect(BefAbbrechen_, &QPushButton::clicked, this, &GesangbuchSoundBearbeiten::reject);
}

GesangbuchSoundBearbeiten::~GesangbuchSoundBearbeiten() = default;

void GesangbuchSoundBearbeiten::SoundEinrichten(const QString& art, const Sound& sound) {
  art_ = art;
  if (art == QStringLiteral("Bearbeiten")) {
    working_ = sound;
    setWindowTitle(soundEditCaption(sound));
  } else {
    working_ = newSoundDefaults();
    setWindowTitle(QStringLiteral("Neuen Sound erstellen"));
  }
  // Only a foreign settings file holds a volume outside the slider's range.
  working_.AkkordVol = static_cast<std::int16_t>(
      std::clamp<int>(working_.AkkordVol, SliderVol_->minimum(), SliderVol_->maximum()));

  Rtf1_->setPlainText(kInstruction);
  QTextCursor cursor(Rtf1_->document());
  const QString firstWord = QStringLiteral("Wählen");
  cursor.setPosition(static_cast<int>(kInstruction.indexOf(firstWord)));
  cursor.setPosition(cursor.position() + static_cast<int>(firstWord.size()), QTextCursor::KeepAnchor);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.mergeCharFormat(bold);
  cursor.setPosition(0);
  Rtf1_->setTextCursor(cursor);

  layoutControls();
  fillGroupLists();
  ZeigeInstrument(0, working_.MelodieInstr);
  ZeigeInstrument(1, working_.AkkordInstr);
  SliderVol_->setValue(working_.AkkordVol);
  BezVolV_->setText(QString::number(working_.AkkordVol));

  ListGruppe_[0]->setFocus();
  centreOnScreen();
  exec();
}

void GesangbuchSoundBearbeiten::ZeigeInstrument(int spur, int instrId) {
  if (spur < 0 || spur > 1) return;
  QListWidget* groups = ListGruppe_[static_cast<std::size_t>(spur)];
  for (int g = 0; g < kInstrumentGroupCount; ++g) {
    const int first = groupFirstProgram(g);
    if (instrId >= first && instrId <= groupLastProgram(g)) {
      groups->setCurrentRow(g);
      ListInstrument_[static_cast<std::size_t>(spur)]->setCurrentRow(instrId - first);
      return;
    }
  }
  if (groups->currentRow() < 0) groups->setCurrentRow(0);
}

void GesangbuchSoundBearbeiten::groupSelected(int spur) {
  stopPlayback();
  const int group = ListGruppe_[static_cast<std::size_t>(spur)]->currentRow();
  QListWidget* instruments = ListInstrument_[static_cast<std::size_t>(spur)];
  instruments->clear();
  for (int p = groupFirstProgram(group); p <= groupLastProgram(group); ++p) {
    auto* entry = new QListWidgetItem(QString::fromStdString(instrumentListEntry(p)), instruments);
    entry->setData(Qt::UserRole, p);
  }
  instruments->setCurrentRow(0);
}

int GesangbuchSoundBearbeiten::selectedProgram(int spur) const {
  if (const QListWidgetItem* entry = ListInstrument_[static_cast<std::size_t>(spur)]->currentItem())
    return entry->data(Qt::UserRole).toInt();
  return spur == 0 ? working_.MelodieInstr : working_.AkkordInstr;
}

void GesangbuchSoundBearbeiten::soundTest(int index) {
  stopPlayback();
  const int volume = SliderVol_->value();
  static constexpr SoundtestArt parts[] = {SoundtestArt::Melodie, SoundtestArt::Begleitung, SoundtestArt::Alles};
  const std::optional<Message> problem =
      actions_.play ? actions_.play(parts[index], selectedProgram(0), selectedProgram(1), volume)
                    : midiNotBuiltForPreview();
  if (problem) QMessageBox::information(this, QString::fromStdString(problem->title), QString::fromStdString(problem->text));
}

void GesangbuchSoundBearbeiten::okClicked() {
  stopPlayback();
  working_.MelodieInstr = static_cast<std::int16_t>(selectedProgram(0));
  working_.AkkordInstr = static_cast<std::int16_t>(selectedProgram(1));
  Abbruch = false;
  Rueckgabe = makeSound(working_.MelodieInstr, working_.AkkordInstr, working_.AkkordVol);
  accept();
}

// "Abbrechen", Esc and any other way of closing the dialog end here.
void GesangbuchSoundBearbeiten::reject() {
  stopPlayback();
  Abbruch = true;
  QDialog::reject();
}

void GesangbuchSoundBearbeiten::stopPlayback() {
  if (actions_.stop) actions_.stop();
}

bool GesangbuchSoundBearbeiten::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseMove) {
    for (QListWidget* list : {ListGruppe_[0], ListInstrument_[0], ListGruppe_[1], ListInstrument_[1]})
      if (watched == list->viewport())
        ListeTippText(list, static_cast<QMouseEvent*>(event)->position().toPoint(), font());
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace korvalin
