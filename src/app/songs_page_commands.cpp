// The songs page's commands: preview, saving and the sound commands, with
// the dialogs they show.
#include <QApplication>

#include "app/background_task.h"
#include "app/export_file_dialog.h"
#include "app/message_box.h"
#include "app/save_mode_dialog.h"
#include "app/songs_page.h"
#include "app/sound_editor/sound_editor.h"

namespace korvalin {
namespace {

// The hourglass while a file is built, however the block is left.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void SongsPage::befStartClicked(int index) {
  std::optional<Message> message;
  {
    const WaitCursor wait;
    message = session_.startPreview(index == 0 ? MidiArt::Monophon : MidiArt::Polyphon);
  }
  tell(message);
  showPreviewFeedback();
}

// The save-as dialog: false when it was cancelled. The dialog itself refuses a
// folder that does not exist and adds the chosen type's extension.
bool SongsPage::askSaveTarget(const QString& proposal, QString& chosen, AudioFormat& listType) {
  ExportFileDialog dialog(this, QString::fromStdString(session_.files().exportFolder.string()), proposal,
                          session_.saveType());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  chosen = dialog.selectedFiles().first();
  listType = dialog.chosenType();
  return true;
}

void SongsPage::befSpeichernClicked() {
  if (const auto message = session_.startSave()) return tell(message);
  bool polyphonic = session_.savePolyphonic();
  bool wholeSong = session_.saveWholeSong();
  {
    DlgSpeichern modeDialog(this);
    modeDialog.DialogAnzeigen(polyphonic, wholeSong);
    if (modeDialog.Abbruch) return;
    polyphonic = modeDialog.Polyphon;
    wholeSong = modeDialog.GanzesLied;
  }
  QString proposal;
  {
    const WaitCursor wait;
    proposal = QString::fromStdString(session_.prepareSave(polyphonic, wholeSong));
  }
  for (;;) {
    QString chosen;
    AudioFormat listType = AudioFormat::Mid;
    if (!askSaveTarget(proposal, chosen, listType)) return;
    SaveStep step;
    {
      const WaitCursor wait;
      step = session_.saveAs(chosen.toStdString(), listType);
      // An audio file is rendered off the window's thread; the window stays drawn meanwhile.
      if (step.next == SaveStep::Next::Build) step = session_.finishSave(runWithoutInput(step.build));
    }
    tell(step.message);
    if (!step.notice.empty()) showNotice(QString::fromStdString(step.notice));
    if (step.next != SaveStep::Next::AskAgain) return;
  }
}

void SongsPage::soundCommand(SoundCommand command) {
  const SoundCommandStep step = session_.startSoundCommand(command);
  tell(step.openingMessage);
  switch (step.next) {
    case SoundCommandStep::Next::Nothing:
      return;
    case SoundCommandStep::Next::ShowMessage:
      return tell(step.message);
    case SoundCommandStep::Next::AskToDelete:
      if (showMessage(this, step.message)) tell(session_.deleteSound());
      return;
    case SoundCommandStep::Next::OpenEditor:
      break;
  }
  const SoundTestActions actions{
      [this](SoundtestArt art, int melody, int accompaniment, int volume) {
        const WaitCursor wait;
        return session_.playSoundTest(art, melody, accompaniment, volume);
      },
      [this] { session_.MCI_Stop(); },
  };
  GesangbuchSoundBearbeiten editor(actions, this);
  editor.SoundEinrichten(QString::fromStdString(step.editorMode), step.sound);
  if (editor.Abbruch) return;
  tell(command == SoundCommand::Neu ? session_.addSound(editor.Rueckgabe) : session_.replaceSound(editor.Rueckgabe));
}

}  // namespace korvalin
