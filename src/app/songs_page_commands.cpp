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

// The save-as dialog: false when it was cancelled. The dialog itself tells
// the problems of a typed name and adds the chosen type's extension.
bool SongsPage::askSaveTarget(QString& chosen, AudioFormat& listType) {
  const SaveFlow& flow = session_.saveFlow();
  ExportFileDialog dialog(this, QString::fromStdString(flow.folder().string()),
                          QString::fromStdString(flow.proposedName()), flow.saveType());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  chosen = dialog.selectedFiles().first();
  listType = dialog.chosenType();
  return true;
}

// The dialogs of saving, in the order the flow asks for them.
void SongsPage::befSpeichernClicked() {
  session_.startSave();
  SaveFlow& flow = session_.saveFlow();
  for (;;) {
    switch (flow.state()) {
      case SaveState::Start:
        return;
      case SaveState::Mode: {
        DlgSpeichern modeDialog(this);
        modeDialog.DialogAnzeigen(flow.mode().art == MidiArt::Polyphon, flow.mode().wholeSong);
        if (modeDialog.Abbruch) {
          flow.cancel();
          break;
        }
        const WaitCursor wait;
        flow.chooseMode({modeDialog.Polyphon ? MidiArt::Polyphon : MidiArt::Monophon, modeDialog.GanzesLied});
        break;
      }
      case SaveState::AskAgain:
        tell(flow.message());
        [[fallthrough]];
      case SaveState::ChooseFile: {
        QString chosen;
        AudioFormat listType = AudioFormat::Mid;
        if (!askSaveTarget(chosen, listType)) {
          flow.cancel();
          break;
        }
        const WaitCursor wait;
        flow.chooseFile(chosen.toStdString(), listType);
        break;
      }
      case SaveState::Build: {
        // An audio file is rendered off the window's thread; the window stays drawn meanwhile.
        const WaitCursor wait;
        flow.finishBuild(runWithoutInput(flow.buildTask()));
        break;
      }
      case SaveState::Done:
        return showNotice(QString::fromStdString(flow.notice()));
      case SaveState::Failed:
        return tell(flow.message());
    }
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
        return session_.startSoundTest(art, melody, accompaniment, volume);
      },
      [this] { session_.MCI_Stop(); },
  };
  GesangbuchSoundBearbeiten editor(actions, this);
  editor.SoundEinrichten(QString::fromUtf8(soundEditorArt(step.editorMode)), step.sound);
  if (editor.Abbruch) return;
  tell(session_.soundEdited(step.editorMode, editor.Rueckgabe));
}

}  // namespace korvalin
