// What the user is told after a preview or a save: the preview button that
// shows it plays, no audio output, no SoundFont, the line after a save, and a
// failed save with its folder and the system's reason, all titled in German.
#include <sys/stat.h>

#include <cerrno>

#include "session_fixture.h"

namespace korvalin::test {
namespace {

namespace fs = std::filesystem;

class Feedback : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    session().chooseSong(kEgNr, smallEgNr::kEg001);
  }
  SaveStep saveMidi(const fs::path& target) {
    session().prepareSave(true);
    return session().saveAs(target, AudioFormat::Mid);
  }
};

TEST_F(Feedback, PreviewShowsWhatPlays) {
  const std::string noSoundFont =
      "Es wurde kein General-MIDI-SoundFont gefunden.\n"
      "Ohne ihn kann Korvalin weder vorspielen noch Audiodateien erstellen.\n\n"
      "Das Paket „fluid-soundfont-gm“ bringt einen mit:\n"
      "sudo apt install fluid-soundfont-gm";
  const struct {
    const char* what;
    MidiArt art;
    PreviewState state;
    int button;
    bool running;
    const char* notice;
    bool toldNoSoundFont;
  } cases[] = {
      {"melody plays", MidiArt::Monophon, PreviewState::Playing, 0, true, "", false},
      {"both wait for the SoundFont", MidiArt::Polyphon, PreviewState::Waiting, 1, true, "", false},
      {"played to the end", MidiArt::Polyphon, PreviewState::Idle, -1, false, "", false},
      {"no audio output", MidiArt::Monophon, PreviewState::NoAudioOutput, -1, false, "Keine Tonausgabe gefunden", false},
      {"no SoundFont", MidiArt::Polyphon, PreviewState::NoSoundFont, -1, false, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    player_.setState(c.state);
    const auto started = session().startPreview(c.art);
    if (c.toldNoSoundFont) {
      ASSERT_TRUE(started);
      EXPECT_EQ(*started, (Message{noSoundFont, "Vorspielen", MessageIcon::Information}));
    } else {
      EXPECT_EQ(started, std::nullopt);
    }
    const PreviewFeedback feedback = session().previewFeedback();
    EXPECT_EQ(feedback.playingButton, c.button);
    EXPECT_EQ(feedback.running, c.running);
    EXPECT_EQ(feedback.notice, c.notice);
    EXPECT_EQ(feedback.message, std::nullopt) << "told once per start";
  }
  // A stop lets go of the button.
  player_.setState(PreviewState::Playing);
  session().startPreview(MidiArt::Monophon);
  session().MCI_Stop();
  EXPECT_EQ(session().previewFeedback().playingButton, -1);
}

// A SoundFont still loading when the preview starts is told when the window asks next.
TEST_F(Feedback, NoSoundFontToldLater) {
  player_.setState(PreviewState::Waiting);
  EXPECT_EQ(session().startPreview(MidiArt::Polyphon), std::nullopt);
  player_.setState(PreviewState::NoSoundFont);
  const PreviewFeedback feedback = session().previewFeedback();
  ASSERT_TRUE(feedback.message);
  EXPECT_EQ(feedback.message->title, "Vorspielen");
  EXPECT_FALSE(feedback.running);
  EXPECT_EQ(session().previewFeedback().message, std::nullopt);
}

TEST_F(Feedback, SavedLine) {
  const fs::path target = dir_.file("lied.mid");
  const SaveStep step = saveMidi(target);
  EXPECT_EQ(step.next, SaveStep::Next::Done);
  EXPECT_EQ(step.notice, "Gespeichert: lied.mid in " + dir_.path().string());
}

TEST_F(Feedback, FailedSaveSaysWhy) {
  const std::string head = "Die MIDI-Datei konnte nicht erstellt werden!\n\nOrdner: " + dir_.path().string();
  const struct {
    const char* what;
    const char* name;
    void (*spoil)(const fs::path&);
    const char* reason;
  } cases[] = {
      {"file marked read-only", "alt.mid",
       [](const fs::path& p) { writeBytes(p, "old"), ::chmod(p.c_str(), 0444); }, "Keine Schreibberechtigung"},
      {"a folder of that name", "ordner.mid", [](const fs::path& p) { fs::create_directory(p); },
       "Dort liegt ein Ordner dieses Namens"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path target = dir_.file(c.name);
    c.spoil(target);
    const SaveStep step = saveMidi(target);
    EXPECT_EQ(step.next, SaveStep::Next::Stop);
    ASSERT_TRUE(step.message);
    EXPECT_EQ(*step.message, (Message{head + "\nGrund: " + c.reason, "Speichern", MessageIcon::Information}));
    EXPECT_EQ(step.notice, "");
  }
}

TEST(SystemReason, InGerman) {
  const struct {
    int error;
    const char* reason;
  } cases[] = {
      {EACCES, "Keine Schreibberechtigung"},        {EPERM, "Keine Schreibberechtigung"},
      {EROFS, "Der Datenträger ist schreibgeschützt"}, {ENOSPC, "Der Datenträger ist voll"},
      {EDQUOT, "Der Datenträger ist voll"},          {ENAMETOOLONG, "Der Dateiname ist zu lang"},
      {ENOENT, "Der Ordner ist nicht vorhanden"},    {EIO, "Systemfehler 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(systemReason(c.error), c.reason);
  }
}

// The controls of the song settings are off until a song is open: on a first
// start and after a damaged settings file (no stored data), as after choosing
// a hymnal whose list has no song selected.
using FirstStart = SessionTest;

TEST_F(FirstStart, SongControlsOff) {
  const SongControls off{0, kSpeedNeutral, 0, "0", "120", "0", false, false, false};
  EXPECT_EQ(session().controls(), off);
  session().chooseSong(kEgNr, smallEgNr::kEg001);
  EXPECT_TRUE(session().controls().slidersEnabled);
  session().chooseHymnal(Hymnal::Kg);
  EXPECT_EQ(session().controls(), off);
}

}  // namespace
}  // namespace korvalin::test
