// Preview, sound test and the steps of saving a MIDI file.
#include "session_fixture.h"

namespace korvalin::test {
namespace {

using PreviewAndSave = SessionTest;

const Message kNoSong{"Sie müssen erst ein Lied in der Liste markieren!", "Hinweis", MessageIcon::Information};

TEST_F(PreviewAndSave, PreviewNeedsSong) {
  EXPECT_EQ(session().startPreview(MidiArt::Polyphon), kNoSong);
  EXPECT_TRUE(playerStopped());
  session().chooseSong(kEgNr, smallEgNr::kEg036);
  player_.clear();
  EXPECT_EQ(session().startPreview(MidiArt::Monophon), std::nullopt);
  ASSERT_EQ(player_.calls().size(), 2u);
  EXPECT_EQ(player_.calls()[0].kind, RecordingPlayer::Call::Kind::Stop);
  EXPECT_EQ(player_.calls()[1].kind, RecordingPlayer::Call::Kind::Start);
  EXPECT_EQ(player_.calls()[1].file, previewFile());
  EXPECT_TRUE(std::filesystem::exists(previewFile()));
}

TEST_F(PreviewAndSave, UnbuiltImageTold) {
  session().chooseSong(kEgNr, smallEgNr::kEg036);
  session().addSound(Sound{200, 19, 100, "kaputt"});  // a program outside 0 to 127
  player_.clear();
  EXPECT_EQ(session().startPreview(MidiArt::Polyphon),
            (Message{"Die MIDI-Datei konnte nicht erstellt werden!", "Vorspielen", MessageIcon::Information}));
  EXPECT_TRUE(playerStopped());
  EXPECT_FALSE(session().playSoundTest(SoundtestArt::Alles, 200, 19, 100));
  EXPECT_TRUE(session().playSoundTest(SoundtestArt::Melodie, 0, 19, 100));
  EXPECT_EQ(player_.calls().back().kind, RecordingPlayer::Call::Kind::Start);
}

TEST_F(PreviewAndSave, SaveInChosenMode) {
  EXPECT_EQ(session().startSave(), kNoSong);
  session().chooseSong(kEgNr, smallEgNr::kEg001);
  EXPECT_EQ(session().startSave(), std::nullopt);
  EXPECT_EQ(session().prepareSave(false), "m " + std::string(smallCaption::kEg001) + ".mid");
  EXPECT_FALSE(session().savePolyphonic());
  const std::filesystem::path folder = dir_.file("ziel");
  std::filesystem::create_directory(folder);

  const struct {
    const char* what;
    std::filesystem::path chosen;
    SaveStep::Next next;
    std::string message;
  } cases[] = {
      {"no such folder", dir_.file("fehlt") / "x.mid", SaveStep::Next::AskAgain,
       "Der Ordner „" + dir_.file("fehlt").string() + "“ ist nicht vorhanden.\nWählen Sie einen vorhandenen Ordner."},
      {"the preview file", previewFile(), SaveStep::Next::AskAgain, "Dieser Dateiname kann nicht verwendet werden!"},
      {"a new file", folder / "lied.mid", SaveStep::Next::Done, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SaveStep step = session().saveAs(c.chosen);
    EXPECT_EQ(step.next, c.next);
    EXPECT_EQ(step.message ? step.message->text : "", c.message);
  }
  EXPECT_EQ(readBytes(folder / "lied.mid"), readBytes(previewFile()));
  EXPECT_EQ(session().files().exportFolder, folder);
}

TEST_F(PreviewAndSave, FailedBuildTold) {
  session().chooseSong(kEgNr, smallEgNr::kEg001);
  session().addSound(Sound{19, 300, 100, "kaputt"});
  session().prepareSave(true);
  const SaveStep step = session().saveAs(dir_.file("lied.mid"));
  EXPECT_EQ(step.next, SaveStep::Next::Stop);
  ASSERT_TRUE(step.message);
  EXPECT_EQ(step.message->text, "Die MIDI-Datei konnte nicht erstellt werden!");
  EXPECT_FALSE(std::filesystem::exists(dir_.file("lied.mid")));
}

}  // namespace
}  // namespace korvalin::test
