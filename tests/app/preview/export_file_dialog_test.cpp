// The save-as dialog's rules for the name the user accepts.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/export_file_dialog.h"
#include "modal_answers.h"
#include "temp_dir.h"

namespace korvalin::test {
namespace {

namespace fs = std::filesystem;

QString qs(const fs::path& path) { return QString::fromStdString(path.string()); }

class ExportDialog : public ::testing::Test {
 protected:
  TempDir folder_;
};

// A name the dialog would misread (quotes make a list of names: "Lied\".mid"
// became ".mid.mid") or one too long for the file system is refused with a
// German message, and the dialog stays open; nothing is written.
TEST_F(ExportDialog, OddNamesRefused) {
  const struct {
    QString typed;
    const char* message;
  } cases[] = {
      {QStringLiteral("Lied\".mid"), "Der Dateiname darf kein Anführungszeichen (\") enthalten."},
      {QStringLiteral("\"eins\" \"zwei\""), "Der Dateiname darf kein Anführungszeichen (\") enthalten."},
      {QString(250, u'a'), nullptr},  // with ".mid" 254 bytes: accepted
      {QString(252, u'a'), "Der Dateiname ist zu lang."},
      {QString(300, u'a'), "Der Dateiname ist zu lang."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.left(20).toStdString());
    SeenSaveAs first, second;
    SeenMessage refused;
    bool accepted = false;
    {
      ModalAnswers answers;
      answers.then(answerSaveAs(first, c.typed));
      if (c.message) answers.then(pressInMessage(refused)).then(answerSaveAs(second, std::nullopt));
      ExportFileDialog dialog(nullptr, qs(folder_.path()), QStringLiteral("p EG 362  Ein feste Burg"));
      accepted = dialog.exec() == QDialog::Accepted;
    }
    EXPECT_EQ(accepted, c.message == nullptr);
    if (!c.message) continue;
    EXPECT_EQ(refused.title, QStringLiteral("Hinweis"));
    EXPECT_TRUE(refused.text.startsWith(QString::fromUtf8(c.message))) << refused.text.toStdString();
    EXPECT_TRUE(second.shown) << "the dialog stayed open";
  }
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

TEST_F(ExportDialog, DottedNameGetsMid) {
  const struct {
    QString typed;  // empty: the proposal
    const char* saved;
  } cases[] = {
      {{}, "p EG 362  Ein feste Burg.mid"},
      {"Lied 1.2", "Lied 1.2.mid"},
      {"Lied St. Martin", "Lied St. Martin.mid"},
      {"Handy.MID", "Handy.MID"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    SeenSaveAs seen;
    std::optional<fs::path> saved;
    {
      ModalAnswers answers;
      answers.then(answerSaveAs(seen, c.typed));
      ExportFileDialog dialog(nullptr, qs(folder_.path()), QStringLiteral("p EG 362  Ein feste Burg"));
      if (dialog.exec() == QDialog::Accepted) saved = dialog.selectedFiles().first().toStdString();
    }
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(fs::weakly_canonical(*saved), fs::weakly_canonical(folder_.file(c.saved)));
  }

  // "Lied 1.2.mid" is there: the question names it, and No keeps the dialog open.
  writeBytes(folder_.file("Lied 1.2.mid"), "old");
  SeenSaveAs first, second;
  SeenMessage replace;
  bool accepted = true;
  {
    ModalAnswers answers;
    answers.then(answerSaveAs(first, QStringLiteral("Lied 1.2")))
        .then(pressInMessage(replace, QMessageBox::No))
        .then(answerSaveAs(second, std::nullopt));
    ExportFileDialog dialog(nullptr, qs(folder_.path()), QStringLiteral("p EG 362  Ein feste Burg"));
    accepted = dialog.exec() == QDialog::Accepted;
  }
  EXPECT_TRUE(replace.shown);
  EXPECT_TRUE(replace.text.startsWith(QStringLiteral("Die Datei Lied 1.2.mid existiert bereits."))) << replace.text.toStdString();
  EXPECT_TRUE(second.shown) << "the dialog stayed open";
  EXPECT_FALSE(accepted);
}

// The type follows the entry chosen in the type list, unless the typed name
// ends in the extension of another type.
using SaveAsTypes = ExportDialog;

TEST_F(SaveAsTypes, FromListOrName) {
  const QString proposal = QStringLiteral("p EG 362  Ein feste Burg.mid");
  const struct {
    QString entry;  // empty: the list is left as it is
    QString typed;  // empty: the proposal, as the chosen entry changed it
    const char* saved;
    AudioFormat type;
  } cases[] = {
      {{}, {}, "p EG 362  Ein feste Burg.mid", AudioFormat::Mid},
      {"MP3-Klingelton (*.mp3)", {}, "p EG 362  Ein feste Burg.mp3", AudioFormat::Mp3},
      {"iPhone-Klingelton (*.m4r)", "Lied 1.2", "Lied 1.2.m4r", AudioFormat::M4r},
      {{}, "Handy.OGG", "Handy.OGG", AudioFormat::Ogg},
      {"FLAC-Audiodatei (*.flac)", "Handy.mid", "Handy.mid", AudioFormat::Mid},
      {"Opus-Klingelton (*.opus)", "Handy.wav", "Handy.wav", AudioFormat::Wav},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    SeenSaveAs seen;
    std::optional<fs::path> saved;
    AudioFormat type{};
    {
      ModalAnswers answers;
      answers.then(answerSaveAs(seen, c.typed, c.entry));
      ExportFileDialog dialog(nullptr, qs(folder_.path()), proposal);
      if (dialog.exec() == QDialog::Accepted) {
        saved = dialog.selectedFiles().first().toStdString();
        type = saveTypeOf(*saved, dialog.chosenType());
      }
    }
    EXPECT_EQ(seen.selectedFilter, QStringLiteral("MIDI-Dateien (*.mid)"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(fs::weakly_canonical(*saved), fs::weakly_canonical(folder_.file(c.saved)));
    EXPECT_EQ(type, c.type);
  }
}

TEST_F(SaveAsTypes, ProposedType) {
  SeenSaveAs seen;
  {
    ModalAnswers answers;
    answers.then(answerSaveAs(seen, std::nullopt));
    ExportFileDialog dialog(nullptr, qs(folder_.path()), QStringLiteral("m Lied.m4r"), AudioFormat::M4r);
    dialog.exec();
  }
  EXPECT_EQ(seen.selectedFilter, QStringLiteral("iPhone-Klingelton (*.m4r)"));
  EXPECT_EQ(seen.defaultSuffix, QStringLiteral("m4r"));
  EXPECT_EQ(seen.proposedName, QStringLiteral("m Lied.m4r"));
}

TEST_F(ExportDialog, MissingFolderRefused) {
  SeenSaveAs first, second;
  SeenMessage refusal;
  bool accepted = true;
  {
    ModalAnswers answers;
    answers.then(answerSaveAs(first, qs(folder_.file("fehlt") / "Lied")))
        .then(pressInMessage(refusal))
        .then(answerSaveAs(second, std::nullopt));
    ExportFileDialog dialog(nullptr, qs(folder_.path()), QStringLiteral("p EG 362  Ein feste Burg"));
    accepted = dialog.exec() == QDialog::Accepted;
  }
  ASSERT_TRUE(refusal.shown);
  EXPECT_EQ(refusal.title, QStringLiteral("Hinweis"));
  EXPECT_EQ(refusal.icon, QMessageBox::Information);
  EXPECT_EQ(refusal.text, QStringLiteral("Der Ordner „%1“ ist nicht vorhanden.\nWählen Sie einen vorhandenen Ordner.")
                              .arg(qs(folder_.file("fehlt"))));
  EXPECT_TRUE(second.shown) << "the dialog stayed open";
  EXPECT_FALSE(accepted);
  EXPECT_FALSE(fs::exists(folder_.file("fehlt")));
}

}  // namespace
}  // namespace korvalin::test
