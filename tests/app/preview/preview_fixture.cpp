#include "preview_fixture.h"

#include <QSlider>
#include <stdexcept>
#include <vector>

namespace korvalin::test {
namespace {

const char* const kRtfHead = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 ";

// A song record: events 0 and N of each voice are outside the song.
SongRecord song(int speed, int breath, std::vector<NotenEintrag> melody, std::vector<NotenEintrag> chords) {
  SongRecord s;
  s.head = {0, speed, breath, 0};
  s.melodie.push_back({});
  s.melodie.insert(s.melodie.end(), melody.begin(), melody.end());
  s.melodie.push_back({});
  s.begleitung.push_back({});
  s.begleitung.insert(s.begleitung.end(), chords.begin(), chords.end());
  s.begleitung.push_back({});
  return s;
}

}  // namespace

DataFileContent previewTestContent() {
  DataFileContent c;
  c.hilfeText = std::string(kRtfHead) + "Hilfe zu Korvalin.\\par}";
  c.infoText = std::string(kRtfHead) + "Vorspann\\par\n[x]\\par\n\\b Erstes Thema\\b0\\par\nEin kurzer Text.\\par}";
  c.egNr = {{"EG 001  Macht hoch die Tür", "EG 023  Gelobet seist du, Jesu Christ", "EG 316  Lobe den Herren"},
            {1, 2, 3}};
  c.egAz = {{"Gelobet seist du, Jesu Christ  EG 023", "Lobe den Herren  EG 316", "Macht hoch die Tür  EG 001"},
            {2, 3, 1}};
  c.kgNr = {{"KG 218  Großer Gott, wir loben dich"}, {1}};
  c.kgAz = {{"Großer Gott, wir loben dich  KG 218"}, {1}};
  c.egSongs = {
      song(96, 3, {{60, 4, 0, 0, 0}, {62, 4, 1, 0, 0}, {64, 2, 0, 0, 0}, {65, 2, 0, 0, 0}, {67, 8, 0, 0, 0}},
           {{0, 8, 0, 0, 0}, {5, 4, 0, 0, 0}, {7, 4, 0, 0, 0}, {0, 8, 0, 0, 0}}),
      // Only one accompaniment event is played: no accompaniment for the sound commands.
      song(110, 0, {{67, 4, 0, 0, 0}, {69, 4, 0, 0, 0}, {71, 8, 0, 0, 0}}, {{0, 16, 0, 0, 0}}),
      song(132, 0, {{55, 4, 0, 0, 0}, {55, 4, 0, 0, 0}, {62, 4, 0, 0, 0}, {59, 4, 0, 0, 0}},
           {{7, 8, 0, 0, 0}, {2, 8, 0, 0, 0}}),
  };
  c.kgSongs = {
      song(80, 0, {{65, 4, 0, 0, 0}, {70, 4, 0, 0, 0}, {69, 8, 0, 0, 0}}, {{5, 8, 0, 0, 0}, {10, 8, 0, 0, 0}}),
  };
  return c;
}

::testing::AssertionResult sameBytes(const ByteString& actual, const ByteString& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  return ::testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                       << ", first difference at offset " << at;
}

SongModel openedEgSong(int row, const std::string& caption) {
  SongModel model;
  model.open(previewTestContent().egSongs[static_cast<std::size_t>(row)], caption);
  return model;
}

void PreviewWindowTest::SetUp() {
  std::string error;
  const auto image = buildDataFile(previewTestContent(), &error);
  ASSERT_TRUE(image.has_value()) << error;
  writeBytes(paths().dataFile, *image);
}

void PreviewWindowTest::TearDown() { window_.reset(); }

pfGesangbuch& PreviewWindowTest::start() {
  window_ = startShownWindow(paths(), player_);
  if (!window_) throw std::runtime_error("the window did not start");
  return *window_;
}

BuildSettings PreviewWindowTest::openEg001WithChangedSettings() {
  ui().clickSong("ListeEg123", previewEgNr::kEg001);
  ui().pressOnSlider("SliderTransponieren", Qt::Key_Right, 2);
  ui().pressOnSlider("SliderSpeed", Qt::Key_Left, 3);
  ui().clickSound(QStringLiteral("Trompete"));
  const BuildSettings expected{93, 2, 3, 56, 19, 100};
  // Should a key press not have reached a slider, the tests would blame the build.
  EXPECT_EQ(window_->song().LiedBezeichnung, kPreviewCaptionEg001);
  EXPECT_EQ(ui().control<QSlider>("SliderTransponieren")->value(), expected.transposition);
  EXPECT_EQ(ui().control<QSlider>("SliderSpeed")->value(), expected.speed);
  EXPECT_EQ(ui().control<QSlider>("SliderAtempause")->value(), expected.breathPause);
  return expected;
}

ByteString PreviewWindowTest::previewBytes() const {
  return std::filesystem::exists(previewFile()) ? readBytes(previewFile()) : ByteString();
}

std::vector<std::string> PreviewWindowTest::playerCalls() const {
  std::vector<std::string> calls;
  for (const auto& call : player_.calls().calls()) {
    if (call.kind == RecordingPlayer::Call::Kind::Stop) calls.push_back("stop");
    else calls.push_back("start " + (call.file == previewFile() ? std::string("Temp.mid") : call.file.string()));
  }
  return calls;
}

}  // namespace korvalin::test
