// The save flow as the window walks it: each answer of the user moves it to
// the next state, an answer the state does not expect changes nothing, and a
// chosen folder that does not exist is asked again.
#include "session_fixture.h"

namespace korvalin::test {
namespace {

namespace fs = std::filesystem;

class OneWriteWriter : public AudioFileWriter {
 public:
  AudioWriteResult write(const SongModel&, const BuildSettings&, MidiArt, AudioFormat, bool,
                         const fs::path& target) const override {
    writeBytes(target, "audio");
    return {AudioWriteResult::Status::Written};
  }
  bool hasSoundFont() const override { return soundFont; }
  bool soundFont = true;
};

class SaveFlowTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    session().chooseSong(kEgNr, smallEgNr::kEg001);
    fs::create_directory(folder());
    files_ = {dataFile(), previewFile(), dir_.file("Midi-Dateien")};
  }
  fs::path folder() const { return dir_.file("ziel"); }
  void start() { flow_.start({session().song(), session().buildSettings()}); }
  std::string messageText() const { return flow_.message() ? flow_.message()->text : ""; }

  SessionFiles files_;
  SaveFlow flow_{files_};
};

using State = SaveState;

TEST_F(SaveFlowTest, WalkToMidiFile) {
  enum class Answer { Start, Mode, File, Build, Cancel };
  const struct {
    const char* what;
    Answer answer;
    fs::path file;
    State state;
    std::string message;
  } steps[] = {
      {"a file before the mode", Answer::File, folder() / "früh.mid", State::Start, ""},
      {"start", Answer::Start, {}, State::Mode, ""},
      {"a file while the mode is asked", Answer::File, folder() / "früh.mid", State::Mode, ""},
      {"mode", Answer::Mode, {}, State::ChooseFile, ""},
      {"a folder that does not exist", Answer::File, dir_.file("fehlt") / "x.mid", State::AskAgain,
       "Der Ordner „" + dir_.file("fehlt").string() + "“ ist nicht vorhanden.\nWählen Sie einen vorhandenen Ordner."},
      {"the preview file", Answer::File, previewFile(), State::AskAgain,
       "Dieser Dateiname kann nicht verwendet werden!"},
      {"a build that was not asked for", Answer::Build, {}, State::AskAgain,
       "Dieser Dateiname kann nicht verwendet werden!"},
      {"a new file", Answer::File, folder() / "lied.mid", State::Done, ""},
      {"a second file after the end", Answer::File, folder() / "spät.mid", State::Done, ""},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    switch (s.answer) {
      case Answer::Start: start(); break;
      case Answer::Mode: flow_.chooseMode({MidiArt::Monophon, false}); break;
      case Answer::File: flow_.chooseFile(s.file, AudioFormat::Mid); break;
      case Answer::Build: flow_.finishBuild(true); break;
      case Answer::Cancel: flow_.cancel(); break;
    }
    EXPECT_EQ(flow_.state(), s.state);
    EXPECT_EQ(messageText(), s.message);
  }
  EXPECT_EQ(flow_.proposedName(), "m " + std::string(smallCaption::kEg001) + ".mid");
  EXPECT_EQ(readBytes(folder() / "lied.mid"), readBytes(previewFile()));
  EXPECT_EQ(flow_.notice(), savedNotice(folder() / "lied.mid"));
  EXPECT_EQ(files_.exportFolder, folder());
  for (const char* name : {"früh.mid", "spät.mid"}) EXPECT_FALSE(fs::exists(folder() / name)) << name;
}

// Cancelling any question ends the flow; a later answer writes nothing.
TEST_F(SaveFlowTest, CancelEnds) {
  for (State at : {State::Mode, State::ChooseFile, State::AskAgain}) {
    SCOPED_TRACE(static_cast<int>(at));
    start();
    if (at != State::Mode) flow_.chooseMode({});
    if (at == State::AskAgain) flow_.chooseFile(previewFile(), AudioFormat::Mid);
    ASSERT_EQ(flow_.state(), at);
    flow_.cancel();
    EXPECT_EQ(flow_.state(), State::Start);
    EXPECT_EQ(flow_.message(), std::nullopt);
    flow_.chooseFile(folder() / "abgebrochen.mid", AudioFormat::Mid);
    EXPECT_FALSE(fs::exists(folder() / "abgebrochen.mid"));
  }
  flow_.chooseMode({});
  EXPECT_EQ(flow_.state(), State::Start);
}

TEST_F(SaveFlowTest, NoSongFails) {
  session().zzLiedZuruecksetzen();
  start();
  EXPECT_EQ(flow_.state(), State::Failed);
  EXPECT_EQ(messageText(), "Sie müssen erst ein Lied in der Liste markieren!");
}

// An audio file waits for its build; without a writer or a SoundFont there is none.
TEST_F(SaveFlowTest, AudioBuild) {
  OneWriteWriter writer;
  const struct {
    const char* what;
    bool withWriter, soundFont;
    State afterFile;
    std::string message;
  } cases[] = {
      {"built", true, true, State::Build, ""},
      {"no writer", false, true, State::Failed, "Die Audiodatei konnte nicht erstellt werden!"},
      {"no SoundFont", true, false, State::Failed, std::string(texts::kNoSoundFont)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writer.soundFont = c.soundFont;
    flow_.setAudioWriter(c.withWriter ? &writer : nullptr);
    start();
    flow_.chooseMode({MidiArt::Polyphon, true});
    flow_.chooseFile(folder() / "ton", AudioFormat::Mp3);
    EXPECT_EQ(flow_.state(), c.afterFile);
    EXPECT_EQ(messageText(), c.message);
    if (flow_.state() != State::Build) continue;
    flow_.finishBuild(flow_.buildTask()());
    EXPECT_EQ(flow_.state(), State::Done);
    EXPECT_EQ(readBytes(folder() / "ton"), "audio");
  }
  // The next saving proposes the mode and type chosen last, in the folder chosen last.
  start();
  EXPECT_EQ(flow_.mode(), (SaveMode{MidiArt::Polyphon, true}));
  EXPECT_EQ(flow_.saveType(), AudioFormat::Mp3);
  EXPECT_EQ(flow_.folder(), folder());
}

}  // namespace
}  // namespace korvalin::test
