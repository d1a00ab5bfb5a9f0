// Saving as an audio file: the type from the list entry or the typed
// extension, the proposed name, the type kept for the next save and run, and
// the build handed to the audio writer.
#include <sys/stat.h>

#include <vector>

#include "session_fixture.h"

namespace korvalin::test {
namespace {

namespace fs = std::filesystem;

// Notes what it was asked to write and writes a marker, or fails.
class RecordingAudioWriter : public AudioFileWriter {
 public:
  struct Call {
    std::string caption;
    MidiArt art;
    AudioFormat format;
    bool wholeSong;
    fs::path target;
  };
  AudioWriteResult write(const SongModel& song, const BuildSettings&, MidiArt art, AudioFormat format,
                         bool wholeSong, const fs::path& target) const override {
    calls.push_back({song.LiedBezeichnung, art, format, wholeSong, target});
    if (fails) return {AudioWriteResult::Status::NotBuilt};
    writeBytes(target, "audio");
    return {AudioWriteResult::Status::Written};
  }
  bool hasSoundFont() const override { return soundFont; }
  mutable std::vector<Call> calls;
  bool fails = false;
  bool soundFont = true;
};

class SaveType : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    session().setAudioWriter(&writer_);
    session().chooseSong(kEgNr, smallEgNr::kEg001);
  }
  // The whole save after the mode dialog, the build run at once as the window runs it.
  SaveStep save(const fs::path& chosen, AudioFormat listType, bool polyphonic = true, bool wholeSong = false) {
    session().prepareSave(polyphonic, wholeSong);
    SaveStep step = session().saveAs(chosen, listType);
    if (step.next == SaveStep::Next::Build) step = session().finishSave(step.build());
    return step;
  }
  RecordingAudioWriter writer_;
};

const std::string kAudioFailed = "Die Audiodatei konnte nicht erstellt werden!";

TEST_F(SaveType, TypeFromExtensionOrList) {
  const struct {
    const char* chosen;  // as the dialog hands it over, extension added
    AudioFormat listType;
    AudioFormat savedAs;
  } cases[] = {
      {"a.mid", AudioFormat::Mid, AudioFormat::Mid},  {"b.mp3", AudioFormat::Mp3, AudioFormat::Mp3},
      {"c.MP3", AudioFormat::Mid, AudioFormat::Mp3},  {"d.mid", AudioFormat::Flac, AudioFormat::Mid},
      {"e.m4r", AudioFormat::M4r, AudioFormat::M4r},  {"f.Opus", AudioFormat::Ogg, AudioFormat::Opus},
      {"g.wav", AudioFormat::Wav, AudioFormat::Wav},  {"h.flac", AudioFormat::Mid, AudioFormat::Flac},
      {"i.ogg", AudioFormat::Ogg, AudioFormat::Ogg},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    writer_.calls.clear();
    const fs::path target = dir_.file(c.chosen);
    const SaveStep step = save(target, c.listType);
    EXPECT_EQ(step.next, SaveStep::Next::Done);
    EXPECT_EQ(step.message, std::nullopt);
    EXPECT_EQ(session().saveType(), c.savedAs);
    if (c.savedAs == AudioFormat::Mid) {
      EXPECT_TRUE(writer_.calls.empty());
      EXPECT_EQ(readBytes(target), readBytes(previewFile()));
    } else {
      ASSERT_EQ(writer_.calls.size(), 1u);
      EXPECT_EQ(writer_.calls[0].format, c.savedAs);
      EXPECT_EQ(writer_.calls[0].target, target);
      EXPECT_EQ(readBytes(target), "audio");
    }
  }
}

TEST_F(SaveType, ModeAndLengthReachTheWriter) {
  const struct {
    bool polyphonic, wholeSong;
    MidiArt art;
  } cases[] = {{true, false, MidiArt::Polyphon}, {false, true, MidiArt::Monophon}, {true, true, MidiArt::Polyphon}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.polyphonic << c.wholeSong);
    writer_.calls.clear();
    save(dir_.file("lied.ogg"), AudioFormat::Ogg, c.polyphonic, c.wholeSong);
    EXPECT_EQ(session().saveWholeSong(), c.wholeSong);
    ASSERT_EQ(writer_.calls.size(), 1u);
    EXPECT_EQ(writer_.calls[0].caption, smallCaption::kEg001);
    EXPECT_EQ(writer_.calls[0].art, c.art);
    EXPECT_EQ(writer_.calls[0].wholeSong, c.wholeSong);
  }
}

TEST_F(SaveType, ProposalCarriesTheLastType) {
  const std::string base = std::string(smallCaption::kEg001);
  EXPECT_EQ(session().prepareSave(true), "p " + base + ".mid");
  // Refusing the preview file's name keeps the type.
  EXPECT_EQ(session().saveAs(previewFile(), AudioFormat::Mp3).next, SaveStep::Next::AskAgain);
  EXPECT_EQ(session().prepareSave(false), "m " + base + ".mid");
  // An audio ring tone gets the readable name; the whole song says so.
  save(dir_.file("x.m4r"), AudioFormat::Mid);
  EXPECT_EQ(session().prepareSave(false), "Macht hoch die Tür (EG 1).m4r");
  // A failed save still chose the type.
  writer_.fails = true;
  save(dir_.file("y.opus"), AudioFormat::Opus);
  EXPECT_EQ(session().prepareSave(true, true), "Macht hoch die Tür (EG 1) – ganzes Lied.opus");
}

TEST_F(SaveType, TypeIsKeptForTheNextRun) {
  save(dir_.file("x.flac"), AudioFormat::Flac);
  const ProgramData stored = session().programData();
  EXPECT_EQ(stored.saveType, 6);
  SetUp();
  EXPECT_EQ(session().saveType(), AudioFormat::Mid);
  session().restore(stored);
  EXPECT_EQ(session().saveType(), AudioFormat::Flac);
  ProgramData unknown = stored;
  for (const std::int32_t code : {0, 7, -3}) {
    SCOPED_TRACE(code);
    unknown.saveType = code;
    SetUp();
    session().restore(unknown);
    EXPECT_EQ(session().saveType(), AudioFormat::Mid);
    EXPECT_EQ(session().programData().saveType, 0);
  }
}

TEST_F(SaveType, FailuresLeaveNoFile) {
  const fs::path target = dir_.file("lied.mp3");
  writer_.fails = true;
  SaveStep step = save(target, AudioFormat::Mp3);
  EXPECT_EQ(step.next, SaveStep::Next::Stop);
  EXPECT_EQ(step.message, (Message{kAudioFailed, "Speichern", MessageIcon::Information}));
  EXPECT_FALSE(fs::exists(target));

  // Without a writer, and when the song's MIDI image cannot be built, nothing is rendered.
  writer_.fails = false;
  session().setAudioWriter(nullptr);
  step = save(target, AudioFormat::Mp3);
  EXPECT_EQ(step.message->text, kAudioFailed);
  session().setAudioWriter(&writer_);
  session().addSound(Sound{19, 300, 100, "kaputt"});
  writer_.calls.clear();
  step = save(target, AudioFormat::Mp3);
  EXPECT_EQ(step.message->text, kAudioFailed);
  EXPECT_TRUE(writer_.calls.empty());
  EXPECT_FALSE(fs::exists(target));
}

TEST_F(SaveType, AReadOnlyFileIsKept) {
  const fs::path target = dir_.file("alt.wav");
  writeBytes(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  const SaveStep step = save(target, AudioFormat::Wav);
  EXPECT_EQ(step.message->text, kAudioFailed + "\n\nOrdner: " + dir_.path().string() + "\nGrund: Keine Schreibberechtigung");
  EXPECT_EQ(step.message->title, "Speichern");
  EXPECT_TRUE(writer_.calls.empty());
  EXPECT_EQ(readBytes(target), "old");
}

}  // namespace
}  // namespace korvalin::test
