#include "app/save_mode_dialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>

#include "app/widgets/focus_outline.h"
#include "app/widgets/screen_units.h"

namespace korvalin {
namespace {

QRect twips(int left, int top, int width, int height) {
  return twipsToPixels(screenTwipsPerPixel(), left, top, width, height);
}

}  // namespace

DlgSpeichern::DlgSpeichern(QWidget* parent) : QDialog(parent) {
  installFocusOutline();
  setObjectName(QStringLiteral("DlgSpeichern"));
  setWindowTitle(QStringLiteral("Gesangbuchlied als MIDI- oder Audiodatei speichern"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  QFont dialogFont = font();
  dialogFont.setPointSizeF(8);
  setFont(dialogFont);
  // Taller than the original dialog by the row of "Ganzes Lied".
  setFixedSize(twips(0, 0, 4455, 3015).size());

  Rtf1_ = new QTextEdit(this);
  Rtf1_->setObjectName(QStringLiteral("Rtf1"));
  Rtf1_->setReadOnly(true);
  Rtf1_->setFrameShape(QFrame::NoFrame);
  Rtf1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Rtf1_->setTextInteractionFlags(Qt::NoTextInteraction);
  Rtf1_->setFocusPolicy(Qt::NoFocus);
  Rtf1_->setAccessibleName(QStringLiteral("Anleitung"));
  QPalette palette = Rtf1_->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  Rtf1_->setPalette(palette);
  // Taller than the original box: the sentence needs three lines in our font.
  Rtf1_->setGeometry(twips(120, 120, 4215, 780));
  Rtf1_->document()->setDocumentMargin(2);

  polyphonOption_ = new QRadioButton(QStringLiteral("Melodie und &Begleitung speichern (polyphon)"), this);
  polyphonOption_->setObjectName(QStringLiteral("Option1"));
  polyphonOption_->setProperty("index", 0);
  polyphonOption_->setGeometry(twips(240, 960, 4335, 375));
  polyphonOption_->setChecked(true);
  monophonOption_ = new QRadioButton(QStringLiteral("Nur die &Melodie speichern (monophon)"), this);
  monophonOption_->setObjectName(QStringLiteral("Option1"));
  monophonOption_->setProperty("index", 1);
  monophonOption_->setGeometry(twips(240, 1440, 3855, 375));
  wholeSongBox_ = new QCheckBox(QStringLiteral("&Ganzes Lied (nur bei Audiodateien)"), this);
  wholeSongBox_->setObjectName(QStringLiteral("GanzesLied"));
  wholeSongBox_->setAccessibleName(QStringLiteral("Ganzes Lied"));
  wholeSongBox_->setAccessibleDescription(
      QStringLiteral("Audiodateien enthalten sonst nur einen Klingelton von etwa 30 Sekunden."));
  wholeSongBox_->setGeometry(twips(240, 1920, 4095, 375));

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("BefOk"));
  ok->setGeometry(twips(120, 2520, 1575, 375));
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
  cancel->setObjectName(QStringLiteral("BefAbbrechen"));
  cancel->setGeometry(twips(2760, 2520, 1575, 375));
  connect(ok, &QPushButton::clicked, this, [this] {
    Abbruch = false;
    Polyphon = polyphonOption_->isChecked();
    GanzesLied = wholeSongBox_->isChecked();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    Abbruch = true;
    reject();
  });
  // Esc leaves the dialog like Abbrechen.
  connect(this, &QDialog::rejected, this, [this] { Abbruch = true; });
}

void DlgSpeichern::DialogAnzeigen(bool polyphon, bool ganzesLied) {
  const QString text = QStringLiteral("Wählen Sie aus, ob Sie nur die Melodie oder zusätzlich auch die Begleitung "
                                      "speichern möchten: ");
  Rtf1_->setPlainText(text);
  QTextCursor cursor(Rtf1_->document());
  cursor.setPosition(static_cast<int>(text.indexOf(QStringLiteral("Wählen"))));
  cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 6);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.mergeCharFormat(bold);
  Rtf1_->moveCursor(QTextCursor::Start);
  // The sentence explains the choice; screen readers read it with the choice.
  for (QRadioButton* option : {polyphonOption_, monophonOption_}) option->setAccessibleDescription(text.trimmed());
  if (!polyphon) monophonOption_->setChecked(true);
  wholeSongBox_->setChecked(ganzesLied);
  // The first key goes to the choice of mode.
  (polyphon ? polyphonOption_ : monophonOption_)->setFocus(Qt::OtherFocusReason);
  // In the middle of the screen the window is on, not over the window. A
  // window's position is that of its frame.
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  // create(), not winId(): winId() marks the dialog native, and Qt then gives
  // the main window's widgets native windows too, which afterwards stop
  // taking mouse clicks on X11.
  create();
  const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
  QRect place(QPoint(), size().grownBy(frame));
  place.moveCenter(screen->availableGeometry().center());
  move(place.topLeft());
  exec();
}

}  // namespace korvalin
