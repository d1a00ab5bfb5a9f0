// The song settings: sliders, value labels and the reset button on opening,
// clearing, changing and resetting a song.
#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "window_fixture.h"

namespace korvalin::test {
namespace {

class SongSettings : public WindowTest {
 protected:
  QSlider* slider(const char* name) { return ui().control<QSlider>(name); }
  QLabel* label(const char* name) { return ui().control<QLabel>(name); }
  QAction* resetAction() { return ui().control<QAction>("LiedReset"); }
  void clickReset() { ui().clickToolbarButton("Toolbar1", "LiedReset"); }
  bool stoppedPlayback() const {
    return !player_.calls().empty() && player_.calls().back().kind == RecordingPlayer::Call::Kind::Stop;
  }
};

TEST_F(SongSettings, OpeningSetsDefaults) {
  start();
  const struct {
    int row;
    int speed;
    bool breathMarks;
    int breath;
  } songs[] = {
      {smallEgNr::kEg001, 96, true, 4},    // breath marks in the melody
      {smallEgNr::kEg036, 120, false, 0},  // a stored breath length, but no marks
      {smallEgNr::kEg316, 108, true, 3},   // marks in the accompaniment only
      {smallEgNr::kEg321, 100, false, 0},
  };
  for (const auto& s : songs) {
    SCOPED_TRACE("row " + std::to_string(s.row));
    slider("SliderTransponieren")->setValue(-3);  // whatever the song before had
    ui().clickSong("ListeEg123", s.row);
    EXPECT_EQ(slider("SliderTransponieren")->value(), 0);
    EXPECT_EQ(label("BezTransponierenV")->text(), "0");
    EXPECT_EQ(slider("SliderSpeed")->value(), s.speed);
    EXPECT_EQ(label("BezSpeedV")->text(), QString::number(s.speed));
    for (const char* enabled : {"SliderTransponieren", "SliderSpeed"}) EXPECT_TRUE(slider(enabled)->isEnabled());
    EXPECT_TRUE(label("BezTransponierenV")->isEnabled());
    EXPECT_TRUE(label("BezSpeedV")->isEnabled());
    EXPECT_EQ(slider("SliderAtempause")->value(), s.breath);
    EXPECT_EQ(label("BezAtempauseV")->text(), QString::number(s.breath));
    EXPECT_EQ(slider("SliderAtempause")->isEnabled(), s.breathMarks);
    EXPECT_EQ(label("BezAtempauseV")->isEnabled(), s.breathMarks);
    EXPECT_FALSE(resetAction()->isEnabled());
    EXPECT_FALSE(window().song().LiedGeaendert);
  }
}

TEST_F(SongSettings, ClearingDisables) {
  start();
  ui().clickSong("ListeEg123", smallEgNr::kEg001);
  slider("SliderTransponieren")->setValue(4);
  slider("SliderSpeed")->setValue(150);
  ASSERT_TRUE(resetAction()->isEnabled());
  ui().clickSong("ListeEg123", smallEgNr::kAdvent);
  const struct {
    const char* slider;
    const char* label;
    int value;
    const char* text;
  } neutral[] = {
      {"SliderTransponieren", "BezTransponierenV", 0, "0"},
      {"SliderSpeed", "BezSpeedV", 120, "120"},
      {"SliderAtempause", "BezAtempauseV", 0, "0"},
  };
  for (const auto& n : neutral) {
    SCOPED_TRACE(n.slider);
    EXPECT_EQ(slider(n.slider)->value(), n.value);
    EXPECT_FALSE(slider(n.slider)->isEnabled());
    EXPECT_EQ(label(n.label)->text(), n.text);
    EXPECT_FALSE(label(n.label)->isEnabled());
  }
  EXPECT_FALSE(resetAction()->isEnabled());
}

// Changes by the user enable the reset button, which puts back the song's
// defaults; every change of a slider stops the preview.
TEST_F(SongSettings, ResetRestores) {
  start();
  ui().clickSong("ListeEg123", smallEgNr::kEg001);
  const auto step = [this](const char* name, int times) {
    for (int i = 0; i < std::abs(times); ++i)
      slider(name)->triggerAction(times > 0 ? QAbstractSlider::SliderSingleStepAdd
                                            : QAbstractSlider::SliderSingleStepSub);
  };
  const struct {
    const char* what;
    std::function<void()> action;
    const char* transposition;
    const char* speed;
    bool resetEnabled;
    bool movesASlider = true;
  } steps[] = {
      {"four semitones up", [&] { step("SliderTransponieren", 4); }, "+4", "96", true},
      {"down to minus three", [&] { step("SliderTransponieren", -7); }, "-3", "96", true},
      {"back to zero", [&] { step("SliderTransponieren", 3); }, "0", "96", true},
      {"faster", [&] { slider("SliderSpeed")->setValue(130); }, "0", "130", true},
      {"up again", [&] { step("SliderTransponieren", 2); }, "+2", "130", true},
      {"reset", [&] { clickReset(); }, "0", "96", false},
      {"speed moved and back", [&] { step("SliderSpeed", 1); step("SliderSpeed", -1); }, "0", "96", true},
      {"reset again", [&] { clickReset(); }, "0", "96", false, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    player_.clear();
    s.action();
    if (s.movesASlider) {
      EXPECT_TRUE(stoppedPlayback());
    }
    EXPECT_EQ(label("BezTransponierenV")->text(), s.transposition);
    EXPECT_EQ(label("BezSpeedV")->text(), s.speed);
    EXPECT_EQ(QString::number(slider("SliderSpeed")->value()), s.speed);
    EXPECT_EQ(resetAction()->isEnabled(), s.resetEnabled);
    EXPECT_EQ(window().song().LiedGeaendert, s.resetEnabled);
    EXPECT_EQ(slider("SliderAtempause")->value(), 4);
  }
  EXPECT_EQ(slider("SliderTransponieren")->value(), 0);
  const BuildSettings build = window().buildSettings();
  EXPECT_EQ(build.transposition, 0);
  EXPECT_EQ(build.speed, 96);
  EXPECT_EQ(build.breathPause, 4);
}

}  // namespace
}  // namespace korvalin::test
