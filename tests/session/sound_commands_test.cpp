// Choosing, creating, editing and deleting sounds, and what the commands tell.
#include "session_fixture.h"

namespace korvalin::test {
namespace {

using SoundCommands = SessionTest;

using Next = SoundCommandStep::Next;
constexpr int kKirchenorgel = 1, kHammond = 2, kChello = 5, kQuerfloete = 6, kPosaune = 7;

const std::string kStandardSoundText = "Der Standard-Sound \"Kirchenorgel\"\nkann nicht verändert oder gelöscht werden!";

TEST_F(SoundCommands, ChoiceIsCurrent) {
  session().chooseSong(kEgNr, smallEgNr::kEg001);
  for (int index : {kPosaune, 0, 8, kChello}) {
    SCOPED_TRACE(index);
    const int before = session().sounds().SoundNr;
    player_.clear();
    session().chooseSound(index);
    EXPECT_EQ(session().sounds().SoundNr, index >= 1 && index <= 7 ? index : before);
    EXPECT_TRUE(playerStopped());
  }
  EXPECT_EQ(session().buildSettings().melodyProgram, session().sounds().Sounds[kChello].MelodieInstr);
}

TEST_F(SoundCommands, PreconditionsFirst) {
  session().chooseSong(kEgNr, smallEgNr::kEg001);
  const struct {
    SoundCommand command;
    int current;
    Next next;
    std::string text;
  } cases[] = {
      {SoundCommand::Neu, kKirchenorgel, Next::OpenEditor, ""},
      {SoundCommand::Bearbeiten, kKirchenorgel, Next::ShowMessage, kStandardSoundText},
      {SoundCommand::Loeschen, kKirchenorgel, Next::ShowMessage, kStandardSoundText},
      {SoundCommand::Bearbeiten, kChello, Next::OpenEditor, ""},
      {SoundCommand::Loeschen, kChello, Next::AskToDelete, "Soll der markierte Sound wirklich gelöscht werden?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.command) * 10 + c.current);
    session().chooseSound(c.current);
    const SoundCommandStep step = session().startSoundCommand(c.command);
    EXPECT_EQ(step.next, c.next);
    EXPECT_EQ(step.openingMessage, std::nullopt);
    if (c.next == Next::OpenEditor) {
      const bool edits = c.command == SoundCommand::Bearbeiten;
      EXPECT_EQ(step.editorMode, edits ? SoundEditorMode::Bearbeiten : SoundEditorMode::Neuer);
      EXPECT_EQ(step.sound, edits ? session().sounds().Sounds[static_cast<std::size_t>(c.current)] : newSoundDefaults());
    } else {
      EXPECT_EQ(step.message.text, c.text);
      EXPECT_EQ(step.message.title, c.next == Next::AskToDelete ? "Sound löschen" : "Hinweis");
      EXPECT_EQ(step.message.icon, c.next == Next::AskToDelete ? MessageIcon::Question : MessageIcon::Information);
    }
  }
}

// With no song open a command first opens the next song of the by-number list.
TEST_F(SoundCommands, OpensNextSong) {
  const struct {
    Hymnal hymnal;
    int selected;  // -1: none
    std::string_view opened;
  } cases[] = {
      {Hymnal::Eg, -1, smallCaption::kEg001},
      {Hymnal::Eg, smallEgNr::kLobUndDank, smallCaption::kEg316},
      {Hymnal::Kg, -1, smallCaption::kKg218},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.opened));
    session().chooseHymnal(c.hymnal);
    if (c.selected >= 0) session().chooseSong({c.hymnal, SortOrder::ByNumber}, c.selected);
    session().zzLiedZuruecksetzen();
    EXPECT_EQ(session().startSoundCommand(SoundCommand::Neu).next, Next::OpenEditor);
    EXPECT_EQ(caption(), c.opened);
  }
}

TEST_F(SoundCommands, NeedAccompaniment) {
  session().chooseSong(kEgNr, smallEgNr::kEg001);
  // An open song whose accompaniment plays one event.
  std::filesystem::remove(dataFile());
  DataFileContent content = smallHymnals();
  content.egSongs[0].begleitung.resize(2);
  ASSERT_TRUE(writeDataFile(dataFile(), content));
  session().chooseSong(kEgNr, smallEgNr::kEg001);
  ASSERT_FALSE(session().song().hasAccompaniment());
  for (SoundCommand command : {SoundCommand::Neu, SoundCommand::Bearbeiten}) {
    const SoundCommandStep step = session().startSoundCommand(command);
    EXPECT_EQ(step.next, Next::ShowMessage);
    EXPECT_EQ(step.message.text,
              "Das momentan angezeigte Lied hat keine Begleitung!\n\n"
              "Zeigen Sie zuerst ein Lied mit Begleitung an\nund rufen Sie dann die Funktion erneut auf.");
  }
}

TEST_F(SoundCommands, DeleteMovesCurrent) {
  const struct {
    int deleted;
    int current;  // the index afterwards
    std::string_view melody;
  } cases[] = {
      {kPosaune, kQuerfloete, "Querflöte"},
      {kChello, kHammond, "Hammond-Orgel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.melody));
    session().restore(std::nullopt);
    session().chooseSound(c.deleted);
    session().deleteSound();
    EXPECT_EQ(session().sounds().count(), 6);
    EXPECT_EQ(session().sounds().SoundNr, c.current);
    EXPECT_EQ(soundColumns(session().sounds().current()).melody, c.melody);
  }
}

TEST_F(SoundCommands, NewAndEdited) {
  const Sound added = makeSound(40, 48, 90);
  session().addSound(added);
  EXPECT_EQ(session().sounds().count(), 8);
  EXPECT_EQ(session().sounds().SoundNr, 8);
  EXPECT_EQ(session().sounds().current(), added);
  const Sound edited = makeSound(56, 0, 127);
  session().replaceSound(edited);
  EXPECT_EQ(session().sounds().SoundNr, 8);
  EXPECT_EQ(session().sounds().current(), edited);
  EXPECT_TRUE(changes_ & SoundsChanged);
}

// What the editor returns is added or replaces the current sound as its mode
// says; the standard sound stays as it is.
TEST_F(SoundCommands, EditorAnswerByMode) {
  const struct {
    SoundEditorMode mode;
    int current;
    int count, currentAfter;
  } cases[] = {
      {SoundEditorMode::Neuer, kChello, 8, 8},
      {SoundEditorMode::Bearbeiten, kChello, 7, kChello},
      {SoundEditorMode::Bearbeiten, kKirchenorgel, 7, kKirchenorgel},
  };
  const Sound returned = makeSound(40, 48, 90);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.current);
    session().restore(std::nullopt);
    session().chooseSound(c.current);
    const Sound before = session().sounds().current();
    changes_ = 0;
    EXPECT_EQ(session().soundEdited(c.mode, returned), std::nullopt);
    EXPECT_EQ(session().sounds().count(), c.count);
    EXPECT_EQ(session().sounds().SoundNr, c.currentAfter);
    EXPECT_EQ(session().sounds().current(), c.current == kKirchenorgel ? before : returned);
    EXPECT_TRUE(changes_ & SoundsChanged);
  }
}

TEST_F(SoundCommands, SoundTestUnbuiltTold) {
  session().chooseSong(kEgNr, smallEgNr::kEg001);
  EXPECT_EQ(session().startSoundTest(SoundtestArt::Alles, 0, 19, 100), std::nullopt);
  EXPECT_EQ(session().startSoundTest(SoundtestArt::Alles, 200, 19, 100),
            (Message{"Die MIDI-Datei konnte nicht erstellt werden!", "Vorspielen", MessageIcon::Information}));
}

}  // namespace
}  // namespace korvalin::test
