// The three buttons of Toolbar2 beside the sound list, and the sound editor's test buttons.
#include <QTreeWidget>

#include "preview_fixture.h"
#include "sounds/instrument_table.h"

namespace korvalin::test {
namespace {

namespace fs = std::filesystem;

const QString kNoAccompaniment = QStringLiteral(
    "Das momentan angezeigte Lied hat keine Begleitung!\n\n"
    "Zeigen Sie zuerst ein Lied mit Begleitung an\n"
    "und rufen Sie dann die Funktion erneut auf.");
const QString kStandardSound = QStringLiteral(
    "Der Standard-Sound \"Kirchenorgel\"\n"
    "kann nicht verändert oder gelöscht werden!");

class SoundCmd : public PreviewWindowTest {
 protected:
  // A fresh program run with the default sounds.
  void restartWithDefaultSounds() {
    window_.reset();
    fs::remove(paths().settingsFile);
    start();
  }

  // Every row's tag names the sound whose columns the row shows, and the rows are
  // in alphabetical order of their melody instrument.
  void expectRowsMatchSounds() {
    QTreeWidget* list = ui().soundList();
    const SoundTable& table = window().sounds();
    ASSERT_EQ(list->topLevelItemCount(), table.count());
    const std::vector<int> order = table.rowOrder();
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      SCOPED_TRACE(row);
      const QTreeWidgetItem* item = list->topLevelItem(row);
      const int tag = item->data(0, Qt::UserRole).toString().toInt();
      ASSERT_TRUE(tag >= 1 && tag <= table.count()) << tag;
      EXPECT_EQ(tag, order[static_cast<std::size_t>(row)]);
      const SoundColumns columns = soundColumns(table.Sounds[static_cast<std::size_t>(tag)]);
      EXPECT_EQ(item->text(0).toStdString(), columns.melody);
      EXPECT_EQ(item->text(1).toStdString(), columns.accompaniment);
      EXPECT_EQ(item->text(2).toStdString(), columns.volume);
    }
    EXPECT_EQ(ui().highlightedSound(), table.SoundNr);
  }

  bool played() const {
    for (const auto& call : playerCalls())
      if (call != "stop") return true;
    return false;
  }
};

TEST_F(SoundCmd, UnmetConditionsTold) {
  start();
  const struct {
    int songRow;
    const char* sound;
    const char* key;
    const QString& message;
  } cases[] = {
      {previewEgNr::kEg023, "Kirchenorgel", "Neu", kNoAccompaniment},
      {previewEgNr::kEg023, "Posaune", "Neu", kNoAccompaniment},
      {previewEgNr::kEg023, "Posaune", "Bearbeiten", kNoAccompaniment},
      // The accompaniment is asked for before the standard sound.
      {previewEgNr::kEg023, "Kirchenorgel", "Bearbeiten", kNoAccompaniment},
      {previewEgNr::kEg001, "Kirchenorgel", "Bearbeiten", kStandardSound},
      {previewEgNr::kEg001, "Kirchenorgel", "Löschen", kStandardSound},
      {previewEgNr::kEg023, "Kirchenorgel", "Löschen", kStandardSound},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " with " + c.sound + " and song row " + std::to_string(c.songRow));
    ui().clickSong("ListeEg123", c.songRow);
    ui().clickSound(QString::fromUtf8(c.sound));
    const int soundNr = window().sounds().SoundNr;
    player_.clearCalls();
    SeenMessage message;
    {
      ModalAnswers answers;
      answers.then(pressInMessage(message));
      ui().clickSoundCommand(c.key);
    }
    EXPECT_EQ(message.title, QStringLiteral("Hinweis"));
    EXPECT_EQ(message.text, c.message);
    EXPECT_EQ(message.icon, QMessageBox::Information);
    EXPECT_EQ(window().sounds().Sounds, defaultSounds());
    EXPECT_EQ(window().sounds().SoundNr, soundNr);
    EXPECT_EQ(ui().highlightedSoundName(), QString::fromUtf8(c.sound));
    ASSERT_FALSE(playerCalls().empty());
    EXPECT_EQ(playerCalls().front(), "stop");
    EXPECT_FALSE(played());
  }
}

TEST_F(SoundCmd, DeleteAsksFirst) {
  const struct {
    const char* deleted;
    QMessageBox::StandardButton answer;
    const char* current;  // afterwards
    int soundNr;
  } cases[] = {
      {"Posaune", QMessageBox::No, "Posaune", 7},
      {"Posaune", QMessageBox::Cancel, "Posaune", 7},
      {"Posaune", QMessageBox::Yes, "Querflöte", 6},
      {"Chello", QMessageBox::Yes, "Hammond-Orgel", 2},
      {"Trompete", QMessageBox::Yes, "Querflöte", 5},  // the last row: the new last row follows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.deleted) + " answered " + std::to_string(c.answer));
    restartWithDefaultSounds();
    ui().clickSong("ListeEg123", previewEgNr::kEg001);
    ui().clickSound(QString::fromUtf8(c.deleted));
    const int deletedIndex = window().sounds().SoundNr;
    SeenMessage question;
    {
      ModalAnswers answers;
      answers.then(pressInMessage(question, c.answer));
      ui().clickSoundCommand("Löschen");
    }
    EXPECT_EQ(question.title, QStringLiteral("Sound löschen"));
    EXPECT_EQ(question.text, QStringLiteral("Soll der markierte Sound wirklich gelöscht werden?"));
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(question.buttonTexts.value(QMessageBox::Yes), QStringLiteral("&Ja"));
    EXPECT_EQ(question.buttonTexts.value(QMessageBox::No), QStringLiteral("&Nein"));
    EXPECT_EQ(question.buttonTexts.value(QMessageBox::Cancel), QStringLiteral("Abbrechen"));

    std::vector<Sound> expected = defaultSounds();
    if (c.answer == QMessageBox::Yes) expected.erase(expected.begin() + deletedIndex);
    EXPECT_EQ(window().sounds().Sounds, expected);
    EXPECT_EQ(window().sounds().SoundNr, c.soundNr);
    EXPECT_EQ(ui().highlightedSoundName(), QString::fromUtf8(c.current));
    expectRowsMatchSounds();
  }
}

TEST_F(SoundCmd, NewSoundInEditor) {
  start();
  const BuildSettings sliders = openEg001WithChangedSettings();
  const SongModel song = openedEgSong(previewEgNr::kEg001, kPreviewCaptionEg001);
  // Melody "002  Klavier" (group Klaviere), accompaniment "042  Bratsche" (group 5), volume 53.
  const int melody = 1, accompaniment = 41, volume = 53;
  BuildSettings tested = sliders;
  tested.melodyProgram = melody;
  tested.accompanimentProgram = accompaniment;
  tested.accompanimentVolume = volume;
  {
    ModalAnswers answers;
    answers.then(useSoundEditor([&](GesangbuchSoundBearbeiten& editor) {
      EXPECT_EQ(editor.windowTitle(), QStringLiteral("Neuen Sound erstellen"));
      chooseInstrument(editor, 0, 0, 1);
      chooseInstrument(editor, 1, 5, 1);
      chooseVolume(editor, volume);
      const SoundtestArt parts[] = {SoundtestArt::Melodie, SoundtestArt::Begleitung, SoundtestArt::Alles};
      for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        const auto expected = zMidiDatenErmittelnSoundtest(song, tested, parts[index]);
        ASSERT_TRUE(expected.has_value());
        player_.clearCalls();
        clickEditorButton(editor, "BefV", index);
        EXPECT_TRUE(sameBytes(previewBytes(), *expected));
        ASSERT_FALSE(playerCalls().empty());
        EXPECT_EQ(playerCalls().front(), "stop");
        EXPECT_EQ(playerCalls().back(), "start Temp.mid");
      }
      clickEditorButton(editor, "BefOk");
    }));
    ui().clickSoundCommand("Neu");
  }
  const SoundTable& sounds = window().sounds();
  ASSERT_EQ(sounds.count(), 8);
  EXPECT_EQ(sounds.Sounds[8], makeSound(melody, accompaniment, volume));
  EXPECT_EQ(sounds.SoundNr, 8);
  EXPECT_EQ(ui().highlightedSoundName(), QStringLiteral("Klavier"));
  // Chello, Hammond-Orgel, Kirchenorgel, then the new row in its alphabetical place.
  EXPECT_EQ(ui().soundList()->indexOfTopLevelItem(ui().soundList()->selectedItems().value(0)), 3);
  expectRowsMatchSounds();
}

TEST_F(SoundCmd, EditReplacesOnOk) {
  const struct {
    const char* leaveWith;
    Sound expected;
  } cases[] = {
      {"BefAbbrechen", defaultSounds()[7]},
      {"BefOk", makeSound(56, 57, 112)},  // melody changed to "057  Trompete"
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.leaveWith);
    restartWithDefaultSounds();
    ui().clickSong("ListeEg123", previewEgNr::kEg001);
    ui().clickSound(QStringLiteral("Posaune"));
    {
      ModalAnswers answers;
      answers.then(useSoundEditor([&](GesangbuchSoundBearbeiten& editor) {
        EXPECT_EQ(editor.windowTitle(), soundEditCaption(defaultSounds()[7]));
        chooseInstrument(editor, 0, 7, 0);
        clickEditorButton(editor, c.leaveWith);
      }));
      ui().clickSoundCommand("Bearbeiten");
    }
    std::vector<Sound> expected = defaultSounds();
    expected[7] = c.expected;
    EXPECT_EQ(window().sounds().Sounds, expected);
    EXPECT_EQ(window().sounds().SoundNr, 7);
    EXPECT_EQ(ui().highlightedSound(), 7);
    EXPECT_EQ(ui().highlightedSoundName().toStdString(), bareInstrumentName(c.expected.MelodieInstr));
    expectRowsMatchSounds();
  }
}

}  // namespace
}  // namespace korvalin::test
