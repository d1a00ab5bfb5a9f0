// The save button: the save-mode dialog, the save-as dialog "CDlg2" and the saved file.
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

#include "audio_test_support.h"
#include "midi/preview_file.h"
#include "preview_fixture.h"

namespace korvalin::test {
namespace {

namespace fs = std::filesystem;

const QString kProposalPoly = QStringLiteral("p ") + QString::fromStdString(kPreviewCaptionEg001) + ".mid";
const QString kProposalMono = QStringLiteral("m ") + QString::fromStdString(kPreviewCaptionEg001) + ".mid";

fs::path resolved(const fs::path& path) { return fs::weakly_canonical(path); }

// The names of the plain files in a folder, sorted.
std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && !entry.is_symlink()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Save : public PreviewWindowTest {
 protected:
  void SetUp() override {
    PreviewWindowTest::SetUp();
    start();
    settings_ = openEg001WithChangedSettings();
  }
  ByteString image(MidiArt art) const {
    const auto built = zMidiDatenErmitteln(openedEgSong(previewEgNr::kEg001, kPreviewCaptionEg001), settings_,
                                           composeCopyright(kPreviewCaptionEg001), art);
    return built.value_or(ByteString());
  }

  BuildSettings settings_;
  TempDir elsewhere_;
};

TEST_F(Save, ImageUnderProposedName) {
  const fs::path exportFolder = paths().exportFolder;
  // An older, longer file under the name of the second save: it is replaced as a whole.
  writeBytes(elsewhere_.file("Handy.mid"), std::string(500, 'x'));
  const struct {
    bool polyphon;
    bool polyphonPreselected;
    fs::path folderShown;
    QString proposal;
    QString typed;  // empty: the proposal is accepted unchanged
    bool replacesAFile;
    fs::path savedAs;
  } saves[] = {
      {true, true, exportFolder, kProposalPoly, {}, false, exportFolder / kProposalPoly.toStdString()},
      {false, true, exportFolder, kProposalMono, QString::fromStdString(elsewhere_.file("Handy.mid").string()), true,
       elsewhere_.file("Handy.mid")},
      {false, false, elsewhere_.path(), kProposalMono, {}, false,
       elsewhere_.file(kProposalMono.toStdString())},
  };
  for (const auto& save : saves) {
    SCOPED_TRACE(save.savedAs.string());
    player_.clearCalls();
    SeenSaveMode mode;
    SeenSaveAs saveAs;
    SeenMessage overwrite;
    {
      ModalAnswers answers;
      answers.then(chooseSaveMode(mode, save.polyphon)).then(answerSaveAs(saveAs, save.typed));
      if (save.replacesAFile) answers.then(pressInMessage(overwrite, QMessageBox::Yes));
      ui().clickSave();
    }
    ASSERT_TRUE(mode.shown);
    EXPECT_EQ(mode.title, QStringLiteral("Gesangbuchlied als MIDI- oder Audiodatei speichern"));
    EXPECT_EQ(mode.polyphonPreselected, save.polyphonPreselected);
    EXPECT_EQ(mode.monophonPreselected, !save.polyphonPreselected);
    ASSERT_TRUE(saveAs.shown);
    EXPECT_EQ(saveAs.title, QStringLiteral("Gesangbuchlied als MIDI- oder Audiodatei speichern unter"));
    EXPECT_EQ(resolved(saveAs.folder), resolved(save.folderShown));
    EXPECT_EQ(saveAs.proposedName, save.proposal);
    EXPECT_EQ(saveAs.filters,
              (QStringList{"MIDI-Dateien (*.mid)", "MP3-Klingelton (*.mp3)", "OGG-Klingelton (*.ogg)",
                           "Opus-Klingelton (*.opus)", "iPhone-Klingelton (*.m4r)", "WAV-Audiodatei (*.wav)",
                           "FLAC-Audiodatei (*.flac)"}));
    EXPECT_EQ(saveAs.defaultSuffix, QStringLiteral("mid"));
    EXPECT_TRUE(saveAs.savesFiles);
    EXPECT_TRUE(saveAs.asksBeforeOverwriting);
    EXPECT_EQ(saveAs.ownTexts, (QStringList{"Suchen in:", "Datei&name:", "Dateien des Typs:", "S&peichern", "Abbrechen"}));
    if (save.replacesAFile) {
      EXPECT_TRUE(overwrite.text.startsWith(QStringLiteral("Die Datei Handy.mid existiert bereits."))) << overwrite.text.toStdString();
      EXPECT_EQ(overwrite.buttonTexts.value(QMessageBox::Yes), QStringLiteral("&Ja"));
    }

    const ByteString expected = image(save.polyphon ? MidiArt::Polyphon : MidiArt::Monophon);
    ASSERT_FALSE(expected.empty());
    ASSERT_TRUE(fs::exists(save.savedAs));
    EXPECT_TRUE(sameBytes(readBytes(save.savedAs), expected));
    EXPECT_TRUE(sameBytes(previewBytes(), expected));
    const std::vector<std::string> calls = playerCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "stop");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "start Temp.mid"), 0) << "saving plays nothing";
  }
  EXPECT_EQ(filesIn(exportFolder), std::vector<std::string>{kProposalPoly.toStdString()});
  EXPECT_EQ(filesIn(elsewhere_.path()),
            (std::vector<std::string>{"Handy.mid", kProposalMono.toStdString()}));
}

TEST_F(Save, LastModePreselected) {
  ui().clickStart(1);
  const struct {
    std::optional<bool> polyphon;  // empty: Abbrechen
    bool polyphonPreselected;
  } saves[] = {{false, true}, {std::nullopt, false}, {true, false}, {std::nullopt, true}, {false, true}};
  for (const auto& save : saves) {
    SCOPED_TRACE(save.polyphon ? (*save.polyphon ? "polyphon" : "monophon") : "Abbrechen");
    const ByteString before = previewBytes();
    SeenSaveMode mode;
    SeenSaveAs saveAs;
    {
      ModalAnswers answers;
      answers.then(chooseSaveMode(mode, save.polyphon));
      if (save.polyphon) answers.then(answerSaveAs(saveAs, std::nullopt));
      ui().clickSave();
    }
    EXPECT_EQ(mode.polyphonPreselected, save.polyphonPreselected);
    EXPECT_EQ(mode.monophonPreselected, !save.polyphonPreselected);
    // A confirmed mode is built into the preview file even when no name is chosen then.
    if (save.polyphon)
      EXPECT_TRUE(sameBytes(previewBytes(), image(*save.polyphon ? MidiArt::Polyphon : MidiArt::Monophon)));
    else
      EXPECT_EQ(previewBytes(), before);
    EXPECT_TRUE(filesIn(paths().exportFolder).empty());
  }
}

TEST_F(Save, PreviewFileRefused) {
  fs::create_directory_symlink(paths().programFolder, elsewhere_.file("Programm"));
  const ByteString polyphon = image(MidiArt::Polyphon);
  const struct {
    const char* form;
    QString typed;
    const char* thenSavedAs;  // nullptr: the reopened dialog is cancelled
  } cases[] = {
      // The first dialog shows Midi-Dateien, the folder below the program's.
      {"relative to the shown folder", QStringLiteral("../Temp.mid"), nullptr},
      {"plain", QString::fromStdString(previewFile().string()), "zwei.mid"},
      {"through ./", QString::fromStdString((paths().programFolder / "." / "Temp.mid").string()), "drei.mid"},
      {"through a symlinked folder", QString::fromStdString(elsewhere_.file("Programm/Temp.mid").string()), "vier.mid"},
  };
  std::vector<std::string> saved;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    SeenSaveMode mode;
    SeenSaveAs first, second;
    SeenMessage overwrite, refusal;
    {
      ModalAnswers answers;
      answers.then(chooseSaveMode(mode, true))
          .then(answerSaveAs(first, c.typed))
          .then(pressInMessage(overwrite, QMessageBox::Yes))  // Temp.mid exists: the dialog's own question
          .then(pressInMessage(refusal))
          .then(answerSaveAs(second, c.thenSavedAs ? std::optional<QString>(QString::fromStdString(
                                                         elsewhere_.file(c.thenSavedAs).string()))
                                                   : std::nullopt));
      ui().clickSave();
    }
    EXPECT_TRUE(overwrite.shown);
    EXPECT_TRUE(refusal.shown);
    EXPECT_EQ(refusal.title, QStringLiteral("Hinweis"));
    EXPECT_EQ(refusal.text, QStringLiteral("Dieser Dateiname kann nicht verwendet werden!"));
    EXPECT_EQ(refusal.icon, QMessageBox::Information);
    ASSERT_TRUE(second.shown);
    EXPECT_EQ(resolved(second.folder), resolved(paths().programFolder));
    EXPECT_EQ(second.proposedName, kProposalPoly);

    // The preview file was neither deleted nor copied onto itself.
    EXPECT_TRUE(sameBytes(previewBytes(), polyphon));
    if (c.thenSavedAs) {
      saved.push_back(c.thenSavedAs);
      std::sort(saved.begin(), saved.end());
      EXPECT_TRUE(sameBytes(readBytes(elsewhere_.file(c.thenSavedAs)), polyphon));
    }
    EXPECT_EQ(filesIn(elsewhere_.path()), saved);
    EXPECT_TRUE(filesIn(paths().exportFolder).empty());
  }
}

// A file the user cannot replace: the message says the MIDI file was not made,
// and the old file is kept whole.
TEST_F(Save, FailedWriteKeepsOldFile) {
  const fs::path target = elsewhere_.file("Handy.mid");
  writeBytes(target, "old ring tone");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  SeenSaveMode mode;
  SeenSaveAs saveAs;
  SeenMessage overwrite, failure;
  {
    ModalAnswers answers;
    answers.then(chooseSaveMode(mode, true))
        .then(answerSaveAs(saveAs, QString::fromStdString(target.string())))
        .then(pressInMessage(overwrite, QMessageBox::Yes))
        .then(pressInMessage(failure));
    ui().clickSave();
  }
  ASSERT_TRUE(failure.shown);
  // A German title; the folder and the system's reason follow the written text.
  EXPECT_EQ(failure.title, QStringLiteral("Speichern"));
  EXPECT_EQ(failure.text, QStringLiteral("Die MIDI-Datei konnte nicht erstellt werden!\n\nOrdner: ") +
                              QString::fromStdString(target.parent_path().string()) +
                              QStringLiteral("\nGrund: Keine Schreibberechtigung"));
  EXPECT_EQ(failure.icon, QMessageBox::Information);
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readBytes(target), "old ring tone");
  EXPECT_EQ(filesIn(elsewhere_.path()), std::vector<std::string>{"Handy.mid"});
}

// Names with a dot get ".mid" too; a folder that does not exist is refused in
// the dialog, which stays open.
TEST_F(Save, DotNameAndMissingFolder) {
  for (const char* name : {"Lied 1.2", "Lied St. Martin"}) {
    SCOPED_TRACE(name);
    SeenSaveMode mode;
    SeenSaveAs saveAs;
    {
      ModalAnswers answers;
      answers.then(chooseSaveMode(mode, true))
          .then(answerSaveAs(saveAs, QString::fromStdString(elsewhere_.file(name).string())));
      ui().clickSave();
    }
    EXPECT_TRUE(sameBytes(readBytes(elsewhere_.file(std::string(name) + ".mid")), image(MidiArt::Polyphon)));
  }
  EXPECT_EQ(filesIn(elsewhere_.path()), (std::vector<std::string>{"Lied 1.2.mid", "Lied St. Martin.mid"}));

  SeenSaveMode mode;
  SeenSaveAs first, second;
  SeenMessage refusal;
  {
    ModalAnswers answers;
    answers.then(chooseSaveMode(mode, true))
        .then(answerSaveAs(first, QString::fromStdString((elsewhere_.path() / "fehlt" / "Lied").string())))
        .then(pressInMessage(refusal))
        .then(answerSaveAs(second, std::nullopt));
    ui().clickSave();
  }
  EXPECT_TRUE(refusal.shown);
  EXPECT_EQ(refusal.title, QStringLiteral("Hinweis"));
  EXPECT_TRUE(refusal.text.contains(QStringLiteral("ist nicht vorhanden"))) << refusal.text.toStdString();
  EXPECT_TRUE(second.shown) << "the dialog stayed open";
  EXPECT_FALSE(fs::exists(elsewhere_.path() / "fehlt"));
}

// Between the mode dialog and the file being built nothing else runs: what
// waits in the queue when the mode is chosen (here a timer) runs only once the
// file is built, while the save-as dialog is open.
TEST_F(Save, NoClicksRunDuringSave) {
  ASSERT_FALSE(fs::exists(previewFile()));
  bool ran = false;
  bool builtWhenItRan = false;
  SeenSaveMode mode;
  SeenSaveAs saveAs;
  {
    ModalAnswers answers;
    answers
        .then([&](QWidget* dialog) {
          QTimer::singleShot(0, &window(), [&] {
            ran = true;
            builtWhenItRan = fs::exists(previewFile()) && sameBytes(previewBytes(), image(MidiArt::Polyphon));
          });
          chooseSaveMode(mode, true)(dialog);
        })
        .then(answerSaveAs(saveAs, QString::fromStdString(elsewhere_.file("Handy").string())));
    ui().clickSave();
  }
  ASSERT_TRUE(ran);
  EXPECT_TRUE(builtWhenItRan);
  EXPECT_TRUE(sameBytes(readBytes(elsewhere_.file("Handy.mid")), image(MidiArt::Polyphon)));
}

using AudioSave = Save;

// A ring tone through both dialogs: the mode, the type from the list, a typed
// name; then the next save proposes the same type.
TEST_F(AudioSave, Mp3ViaDialogs) {
  SeenSaveMode mode;
  SeenSaveAs saveAs;
  {
    ModalAnswers answers;
    answers.then(chooseSaveMode(mode, false, false))
        .then(answerSaveAs(saveAs, QStringLiteral("Klingelton"), QStringLiteral("MP3-Klingelton (*.mp3)")));
    ui().clickSave();
  }
  EXPECT_EQ(mode.wholeSongText, QStringLiteral("&Ganzes Lied (nur bei Audiodateien)"));
  EXPECT_FALSE(mode.wholeSongPreselected);
  EXPECT_EQ(saveAs.selectedFilter, QStringLiteral("MIDI-Dateien (*.mid)"));
  const fs::path saved = paths().exportFolder / "Klingelton.mp3";
  ASSERT_TRUE(fs::exists(saved));
  auto fields = probe(saved);
  EXPECT_EQ(fields["codec_name"], "mp3");
  EXPECT_EQ(fields["sample_rate"], "44100");
  EXPECT_EQ(fields["channels"], "2");
  EXPECT_EQ(fields["TAG:title"], "EG 001 Macht hoch die Tür");  // the caption without its padding
  const double seconds = std::atof(fields["duration"].c_str());
  EXPECT_GT(seconds, 1.0);
  EXPECT_LE(seconds, 34.0);
  EXPECT_EQ(filesIn(paths().exportFolder), std::vector<std::string>{"Klingelton.mp3"}) << "no file left behind";
  // The line beside the buttons says where the file went; its tooltip holds the whole line.
  EXPECT_EQ(ui().control<QLabel>("BezMeldung")->toolTip(),
            QStringLiteral("Gespeichert: Klingelton.mp3 in ") + QString::fromStdString(paths().exportFolder.string()));

  SeenSaveMode again;
  SeenSaveAs next;
  {
    ModalAnswers answers;
    answers.then(chooseSaveMode(again, true)).then(answerSaveAs(next, std::nullopt));
    ui().clickSave();
  }
  EXPECT_TRUE(again.monophonPreselected);
  EXPECT_EQ(next.selectedFilter, QStringLiteral("MP3-Klingelton (*.mp3)"));
  // A ring tone gets a name a phone shows well.
  EXPECT_EQ(next.proposedName, QStringLiteral("Macht hoch die Tür (EG 1).mp3"));
}

}  // namespace
}  // namespace korvalin::test
