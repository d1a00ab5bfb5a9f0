#pragma once

#include <QMap>
#include <QMessageBox>
#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace korvalin {
class GesangbuchSoundBearbeiten;
}

namespace korvalin::test {

// Answers the modal dialogs that the next actions open, one answer per dialog, in
// order, as the user would. It looks for the active modal dialog from short timers,
// so that a dialog opened while another is being answered is answered too. A modal
// dialog with no answer left fails the test and is closed; so does an answer that
// finds the wrong kind of dialog. Answers left unused when it ends fail the test.
class ModalAnswers {
 public:
  using Answer = std::function<void(QWidget* dialog)>;

  ModalAnswers();
  ~ModalAnswers();
  ModalAnswers(const ModalAnswers&) = delete;
  ModalAnswers& operator=(const ModalAnswers&) = delete;

  ModalAnswers& then(Answer answer);

 private:
  void poll();
  void schedule();

  std::deque<Answer> answers_;
  QObject context_;
};

// What a message box showed.
struct SeenMessage {
  bool shown = false;
  QString title;
  QString text;  // line breaks as "\n"
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMap<QMessageBox::StandardButton, QString> buttonTexts;  // as shown, "&" marks included
};
// Notes the message box and presses `button` on it.
ModalAnswers::Answer pressInMessage(SeenMessage& seen, QMessageBox::StandardButton button = QMessageBox::Ok);

// Answers the first modal message box that appears from now on with its first
// button, as the user does, and keeps what it showed. Unlike ModalAnswers, no box
// at all is no failure: the test checks `shown`.
class MessageBoxAnswerer : public SeenMessage {
 public:
  MessageBoxAnswerer();

 private:
  QTimer poll_;
};

// Notes every message box that is shown while it lives, in order, and answers
// each with its first button once it is up, as the user does. It watches the boxes
// being shown, so a box shown before any window (at start) is seen too.
class MessageBoxLog : public QObject {
 public:
  MessageBoxLog();
  ~MessageBoxLog() override;
  const std::vector<SeenMessage>& shown() const { return shown_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<SeenMessage> shown_;
};

// Answers a message box that is the active modal widget once the event loop runs
// next (a dialog's own loop included) with its OK button and notes what it showed.
void answerNextMessageBox(SeenMessage& seen);

// What the save-mode dialog offered.
struct SeenSaveMode {
  bool shown = false;
  QString title;
  bool polyphonPreselected = false;
  bool monophonPreselected = false;
  bool wholeSongPreselected = false;
  QString wholeSongText;  // the check box "Ganzes Lied", as shown
  QRect frame;   // where it stood, with its frame
  QRect screen;  // the available area of its screen
};
// Notes the preselected mode, then chooses a mode and presses OK, or presses
// Abbrechen when `polyphon` is empty. A given `wholeSong` sets "Ganzes Lied".
ModalAnswers::Answer chooseSaveMode(SeenSaveMode& seen, std::optional<bool> polyphon,
                                    std::optional<bool> wholeSong = std::nullopt);

// What the save-as dialog "CDlg2" offered.
struct SeenSaveAs {
  bool shown = false;
  QString title;
  std::filesystem::path folder;
  QString proposedName;
  QStringList filters;
  QString selectedFilter;  // the entry of the type list shown first
  QString defaultSuffix;
  bool savesFiles = false;
  bool asksBeforeOverwriting = false;
  // The texts of the dialog's own labels and its two buttons, as shown.
  QStringList ownTexts;
};
// Notes the dialog, then cancels it (no `name`), or accepts the proposal unchanged
// (an empty `name`), or types `name` (a full path, or one relative to the shown
// folder) into the file name box and accepts. A given `typeEntry` is chosen in
// the type list with the arrow keys first.
ModalAnswers::Answer answerSaveAs(SeenSaveAs& seen, std::optional<QString> name, const QString& typeEntry = {});

// Lets `user` work in the sound editor; the user must leave it with OK or Abbrechen.
ModalAnswers::Answer useSoundEditor(std::function<void(GesangbuchSoundBearbeiten& editor)> user);

}  // namespace korvalin::test
