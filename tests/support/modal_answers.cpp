#include "modal_answers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "app/save_mode_dialog.h"
#include "app/sound_editor/sound_editor.h"

namespace korvalin::test {
namespace {

constexpr int kPollMs = 10;

void closeUnexpected(QWidget* dialog) {
  if (auto* d = qobject_cast<QDialog*>(dialog)) d->reject();
  else dialog->close();
}

QString describe(QWidget* dialog) {
  QString text = QString::fromLatin1(dialog->metaObject()->className()) + QStringLiteral(" \"") +
                 dialog->windowTitle() + QLatin1Char('"');
  if (auto* box = qobject_cast<QMessageBox*>(dialog)) text += QStringLiteral(": ") + box->text();
  return text;
}

QRadioButton* saveModeOption(QWidget* dialog, int index) {
  for (auto* option : dialog->findChildren<QRadioButton*>(QStringLiteral("Option1")))
    if (option->property("index").toInt() == index) return option;
  return nullptr;
}

void note(SeenMessage& seen, const QMessageBox& box) {
  seen.shown = true;
  seen.title = box.windowTitle();
  seen.text = box.text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  seen.icon = box.icon();
  seen.buttons = box.standardButtons();
  for (QAbstractButton* shown : box.buttons()) seen.buttonTexts[box.standardButton(shown)] = shown->text();
}

}  // namespace

ModalAnswers::ModalAnswers() { schedule(); }

ModalAnswers::~ModalAnswers() {
  if (!answers_.empty()) ADD_FAILURE() << answers_.size() << " expected dialog(s) never appeared";
}

ModalAnswers& ModalAnswers::then(Answer answer) {
  answers_.push_back(std::move(answer));
  return *this;
}

void ModalAnswers::schedule() { QTimer::singleShot(kPollMs, &context_, [this] { poll(); }); }

void ModalAnswers::poll() {
  QWidget* dialog = QApplication::activeModalWidget();
  if (!dialog || !dialog->isVisible()) return schedule();
  if (answers_.empty()) {
    ADD_FAILURE() << "unexpected dialog " << describe(dialog).toStdString();
    closeUnexpected(dialog);
    return schedule();
  }
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  // Scheduled before answering: the answer may open the next dialog and wait inside it.
  schedule();
  answer(dialog);
}

ModalAnswers::Answer pressInMessage(SeenMessage& seen, QMessageBox::StandardButton button) {
  return [&seen, button](QWidget* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box) {
      ADD_FAILURE() << "expected a message box, found " << describe(dialog).toStdString();
      return closeUnexpected(dialog);
    }
    note(seen, *box);
    QAbstractButton* pressed = box->button(button);
    if (!pressed) {
      ADD_FAILURE() << "the message box has no button " << button;
      return closeUnexpected(box);
    }
    QTest::mouseClick(pressed, Qt::LeftButton);
  };
}

MessageBoxAnswerer::MessageBoxAnswerer() {
  QObject::connect(&poll_, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll_.stop();
    note(*this, *box);
    if (!box->buttons().isEmpty()) QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
    else box->close();
  });
  poll_.start(20);
}

MessageBoxLog::MessageBoxLog() { qApp->installEventFilter(this); }

MessageBoxLog::~MessageBoxLog() { qApp->removeEventFilter(this); }

bool MessageBoxLog::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QMessageBox*>(watched);
  if (box && event->type() == QEvent::Show && !event->spontaneous()) {
    shown_.emplace_back();
    note(shown_.back(), *box);
    QPointer<QMessageBox> answered(box);
    QTimer::singleShot(0, this, [answered] {
      if (answered && answered->isVisible() && !answered->buttons().isEmpty())
        QTest::mouseClick(answered->buttons().first(), Qt::LeftButton);
    });
  }
  return QObject::eventFilter(watched, event);
}

void answerNextMessageBox(SeenMessage& seen) {
  QTimer::singleShot(0, qApp, [&seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    note(seen, *box);
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) QTest::mouseClick(ok, Qt::LeftButton);
    else box->reject();
  });
}

ModalAnswers::Answer chooseSaveMode(SeenSaveMode& seen, std::optional<bool> polyphon,
                                    std::optional<bool> wholeSong) {
  return [&seen, polyphon, wholeSong](QWidget* dialog) {
    if (!qobject_cast<DlgSpeichern*>(dialog)) {
      ADD_FAILURE() << "expected the save-mode dialog, found " << describe(dialog).toStdString();
      return closeUnexpected(dialog);
    }
    QRadioButton* poly = saveModeOption(dialog, 0);
    QRadioButton* mono = saveModeOption(dialog, 1);
    auto* ok = dialog->findChild<QAbstractButton*>(QStringLiteral("BefOk"));
    auto* cancel = dialog->findChild<QAbstractButton*>(QStringLiteral("BefAbbrechen"));
    auto* whole = dialog->findChild<QCheckBox*>(QStringLiteral("GanzesLied"));
    if (!poly || !mono || !ok || !cancel || !whole) {
      ADD_FAILURE() << "the save-mode dialog lacks Option1 0/1, GanzesLied, BefOk or BefAbbrechen";
      return closeUnexpected(dialog);
    }
    seen.shown = true;
    seen.title = dialog->windowTitle();
    seen.polyphonPreselected = poly->isChecked();
    seen.monophonPreselected = mono->isChecked();
    seen.wholeSongPreselected = whole->isChecked();
    seen.wholeSongText = whole->text();
    seen.frame = dialog->frameGeometry();
    seen.screen = dialog->screen()->availableGeometry();
    if (!polyphon) return QTest::mouseClick(cancel, Qt::LeftButton);
    QTest::mouseClick(*polyphon ? poly : mono, Qt::LeftButton);
    if (wholeSong && *wholeSong != whole->isChecked()) QTest::mouseClick(whole, Qt::LeftButton);
    QTest::mouseClick(ok, Qt::LeftButton);
  };
}

ModalAnswers::Answer answerSaveAs(SeenSaveAs& seen, std::optional<QString> name, const QString& typeEntry) {
  return [&seen, name, typeEntry](QWidget* dialog) {
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (!files || files->objectName() != QStringLiteral("CDlg2")) {
      ADD_FAILURE() << "expected the save-as dialog CDlg2, found " << describe(dialog).toStdString();
      return closeUnexpected(dialog);
    }
    auto* nameBox = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!nameBox) {
      ADD_FAILURE() << "the save-as dialog has no file name box";
      return files->reject();
    }
    seen.shown = true;
    seen.title = files->windowTitle();
    seen.folder = files->directory().absolutePath().toStdString();
    seen.proposedName = nameBox->text();
    seen.filters = files->nameFilters();
    seen.selectedFilter = files->selectedNameFilter();
    seen.defaultSuffix = files->defaultSuffix();
    seen.savesFiles = files->acceptMode() == QFileDialog::AcceptSave;
    seen.asksBeforeOverwriting = !files->testOption(QFileDialog::DontConfirmOverwrite);
    seen.ownTexts.clear();
    for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
      if (auto* shown = files->findChild<QLabel*>(QString::fromLatin1(label))) seen.ownTexts << shown->text();
    if (auto* buttons = files->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
      for (QAbstractButton* button : buttons->buttons()) seen.ownTexts << button->text();
    if (!name) return files->reject();
    if (!typeEntry.isEmpty()) {
      auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      const int wanted = types ? types->findText(typeEntry) : -1;
      if (wanted < 0) {
        ADD_FAILURE() << "the type list has no entry " << typeEntry.toStdString();
        return files->reject();
      }
      types->setFocus();
      while (types->currentIndex() != wanted)
        QTest::keyClick(types, types->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }
    if (!name->isEmpty()) nameBox->setText(*name);
    static_cast<QDialog*>(files)->accept();  // as the dialog's Save button does
  };
}

ModalAnswers::Answer useSoundEditor(std::function<void(GesangbuchSoundBearbeiten& editor)> user) {
  return [user = std::move(user)](QWidget* dialog) {
    auto* editor = qobject_cast<GesangbuchSoundBearbeiten*>(dialog);
    if (!editor) {
      ADD_FAILURE() << "expected the sound editor, found " << describe(dialog).toStdString();
      return closeUnexpected(dialog);
    }
    user(*editor);
    if (editor->isVisible()) {
      ADD_FAILURE() << "the sound editor was left open";
      editor->reject();
    }
  };
}

}  // namespace korvalin::test
