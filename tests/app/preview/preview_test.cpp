// The two start buttons and the stop button on the songs page.
#include "midi/preview_file.h"
#include "preview_fixture.h"

namespace korvalin::test {
namespace {

using Preview = PreviewWindowTest;

using Calls = std::vector<std::string>;

TEST_F(Preview, StartWritesAndPlays) {
  start();
  const BuildSettings settings = openEg001WithChangedSettings();
  const SongModel song = openedEgSong(previewEgNr::kEg001, kPreviewCaptionEg001);
  const struct {
    int index;
    MidiArt art;
  } cases[] = {{0, MidiArt::Monophon}, {1, MidiArt::Polyphon}, {0, MidiArt::Monophon}};
  std::vector<ByteString> written;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    const auto expected = zMidiDatenErmitteln(song, settings, composeCopyright(kPreviewCaptionEg001), c.art);
    ASSERT_TRUE(expected.has_value());
    player_.clearCalls();
    ui().clickStart(c.index);
    EXPECT_TRUE(sameBytes(previewBytes(), *expected));
    EXPECT_EQ(playerCalls(), (Calls{"stop", "start Temp.mid"}));
    written.push_back(previewBytes());
  }
  // The fixture song tells the two modes apart.
  EXPECT_NE(written[0], written[1]);
}

TEST_F(Preview, NoSongGivesHint) {
  start();
  ASSERT_FALSE(window().song().isOpen());
  const struct {
    const char* button;
    int index;
  } cases[] = {{"BefStart", 0}, {"BefStart", 1}, {"BefSpeichern", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.index));
    player_.clearCalls();
    SeenMessage hint;
    {
      ModalAnswers answers;
      answers.then(pressInMessage(hint));
      if (c.index >= 0) ui().clickStart(c.index);
      else ui().clickSave();
    }
    EXPECT_TRUE(hint.shown);
    EXPECT_EQ(hint.title, QStringLiteral("Hinweis"));
    EXPECT_EQ(hint.text, QStringLiteral("Sie müssen erst ein Lied in der Liste markieren!"));
    EXPECT_EQ(hint.icon, QMessageBox::Information);
    EXPECT_EQ(playerCalls(), Calls{"stop"});
    EXPECT_FALSE(std::filesystem::exists(previewFile()));
  }
}

TEST_F(Preview, StopOnlyStops) {
  start();
  ui().clickSong("ListeEg123", previewEgNr::kEg001);
  ui().clickStart(1);
  const ByteString played = previewBytes();
  ASSERT_FALSE(played.empty());
  for (int click = 0; click < 2; ++click) {  // the second click finds nothing open
    player_.clearCalls();
    ModalAnswers noDialog;
    ui().clickStop();
    EXPECT_EQ(playerCalls(), Calls{"stop"});
    EXPECT_EQ(previewBytes(), played);
  }
}

}  // namespace
}  // namespace korvalin::test
