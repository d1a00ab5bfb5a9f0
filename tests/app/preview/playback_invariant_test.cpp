// Every write and every deletion of Temp.mid comes after a stop of the playback,
// over a session that passes through every event that closes playback.
#include <functional>

#include "preview_fixture.h"

namespace korvalin::test {
namespace {

using Preview = PreviewWindowTest;

TEST_F(Preview, FileChangesAfterStop) {
  TempDir elsewhere;
  start();
  const auto step = [this](const char* action, const std::function<void()>& act) {
    SCOPED_TRACE(action);
    player_.setAction(action);
    act();
  };
  const auto preview = [&](int index) {
    step(index ? "preview polyphonic" : "preview monophonic", [&] { ui().clickStart(index); });
  };

  step("open EG 001", [&] { ui().clickSong("ListeEg123", previewEgNr::kEg001); });
  preview(1);
  preview(0);  // a second start while the first plays
  step("transpose", [&] { ui().pressOnSlider("SliderTransponieren", Qt::Key_Right, 1); });
  preview(1);
  step("change the speed", [&] { ui().pressOnSlider("SliderSpeed", Qt::Key_Left, 2); });
  preview(0);
  step("save", [&] {
    SeenSaveMode mode;
    SeenSaveAs saveAs;
    ModalAnswers answers;
    answers.then(chooseSaveMode(mode, true))
        .then(answerSaveAs(saveAs, QString::fromStdString(elsewhere.file("Lied.mid").string())));
    ui().clickSave();
  });
  preview(1);
  step("click a sound", [&] { ui().clickSound(QStringLiteral("Trompete")); });
  preview(1);
  step("sound tests in the editor of a new sound", [&] {
    ModalAnswers answers;
    answers.then(useSoundEditor([](GesangbuchSoundBearbeiten& editor) {
      clickEditorButton(editor, "BefV", 2);
      clickEditorButton(editor, "BefV", 0);
      chooseInstrument(editor, 1, 6, 2);  // a click in a group list and an instrument list
      clickEditorButton(editor, "BefV", 1);
      chooseVolume(editor, 60);
      clickEditorButton(editor, "BefV", 2);
      clickEditorButton(editor, "BefStop");
      clickEditorButton(editor, "BefV", 0);
      clickEditorButton(editor, "BefAbbrechen");
    }));
    ui().clickSoundCommand("Neu");
  });
  preview(1);
  step("open EG 316", [&] { ui().clickSong("ListeEg123", previewEgNr::kEg316); });
  preview(1);
  step("delete the current sound", [&] {
    SeenMessage question;
    ModalAnswers answers;
    answers.then(pressInMessage(question, QMessageBox::Yes));
    ui().clickSoundCommand("Löschen");
  });
  preview(0);
  step("stop", [&] { ui().clickStop(); });
  preview(1);
  step("switch to the Catholic hymnal", [&] { ui().chooseHymnal(1); });
  step("open KG 218", [&] { ui().clickSong("ListeKg123", previewKgNr::kKg218); });
  preview(1);
  step("close the window", [&] { window_->close(); });

  for (const std::string& fault : player_.changesWithoutStop()) ADD_FAILURE() << fault;
  // Not vacuous: the session wrote and deleted the file many times.
  EXPECT_GE(player_.changesSeen(), 15);
  EXPECT_EQ(playerCalls().back(), "stop");
}

}  // namespace
}  // namespace korvalin::test
