// Choosing instruments and the volume, and leaving the dialog.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest/QTest>

#include "sound_editor_driver.h"

namespace korvalin::test {
namespace {

const Sound kHammond = makeSound(16, 102, 127);  // "Hammond-Orgel#Fx 7 (Echos)#127"

TEST(EditorChoice, NewStartsWithOrgan) {
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Neuer"), kHammond, [](GesangbuchSoundBearbeiten& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Neuen Sound erstellen"));
    const QStringList organs = {"017  Hammond-Orgel", "018  Perkussive Orgel", "019  Rock-Orgel",
                                "020  Kirchenorgel",  "021  Zungenorgel",      "022  Akkordeon",
                                "023  Mundharmonika", "024  Tango-Akkordeon"};
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(side);
      EXPECT_EQ(entries(groupList(dialog, side)).size(), 16);
      EXPECT_EQ(selectedText(groupList(dialog, side)), QStringLiteral("Orgeln u.ä."));
      EXPECT_EQ(entries(instrumentList(dialog, side)), organs);
      EXPECT_EQ(selectedText(instrumentList(dialog, side)), QStringLiteral("020  Kirchenorgel"));
    }
    auto* slider = control<QSlider>(dialog, "SliderVol");
    EXPECT_EQ(slider->minimum(), 50);
    EXPECT_EQ(slider->maximum(), 127);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(control<QLabel>(dialog, "BezVolV")->text(), QStringLiteral("100"));
    click(control<QPushButton>(dialog, "BefOk"));
  });
  EXPECT_FALSE(editor.Abbruch);
  EXPECT_EQ(editor.Rueckgabe, (Sound{19, 19, 100, "Kirchenorgel#Kirchenorgel#100"}));
}

TEST(EditorChoice, SixteenGroups) {
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Neuer"), {}, [](GesangbuchSoundBearbeiten& dialog) {
    const QStringList groups = {"Klaviere",
                                "Schlaginstrumente",
                                "Orgeln u.ä.",
                                "Gitarren",
                                "Bässe",
                                "Streicher, Harfe, Pauken",
                                "Ensemble",
                                "Blechbläser",
                                "Holzbläser (ohne Flöten)",
                                "Flöten",
                                "Synth. Lead",
                                "Synth. Pad",
                                "Synth. Effekte",
                                "Regionale Instrumente",
                                "Schlagzeug",
                                "Geräusche"};
    EXPECT_EQ(entries(groupList(dialog, 0)), groups);
    EXPECT_EQ(entries(groupList(dialog, 1)), groups);
    click(control<QPushButton>(dialog, "BefAbbrechen"));
  });
}

struct EditCase {
  const char* name;
  Sound sound;
  const char* caption;
  const char* groups[2];
  const char* instruments[2];
  int volume;
  Sound handedBack;  // after "OK" without changes
};

const EditCase kEditCases[] = {
    {"Hammond", kHammond, "Sound bearbeiten  [ 017 Hammond-Orgel  +  103 Fx 7 (Echos)  +  BL 127 ]",
     {"Orgeln u.ä.", "Synth. Effekte"}, {"017  Hammond-Orgel", "103  Fx 7 (Echos)"}, 127, kHammond},
    {"FirstAndLast", makeSound(0, 127, 50), "Sound bearbeiten  [ 001 Konzertflügel  +  128 Gewehrschuss  +  BL 50 ]",
     {"Klaviere", "Geräusche"}, {"001  Konzertflügel", "128  Gewehrschuss"}, 50, makeSound(0, 127, 50)},
    // The old display text is not handed back: the text is always composed anew.
    {"OldText", Sound{73, 52, 100, "Altes Etikett"}, "Sound bearbeiten  [ 074 Querflöte  +  053 Chor a singend  +  BL 100 ]",
     {"Flöten", "Ensemble"}, {"074  Querflöte", "053  Chor a singend"}, 100, makeSound(73, 52, 100)},
    // Only a foreign settings file can hold these; each side falls back to its first group and instrument.
    {"OutOfTable", Sound{200, -1, 112, "?"}, "Sound bearbeiten  [ 201   +  000   +  BL 112 ]",
     {"Klaviere", "Klaviere"}, {"001  Konzertflügel", "001  Konzertflügel"}, 112, makeSound(0, 0, 112)},
};

class EditorEdit : public testing::TestWithParam<EditCase> {};

TEST_P(EditorEdit, Preselects) {
  const EditCase& c = GetParam();
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Bearbeiten"), c.sound, [&c](GesangbuchSoundBearbeiten& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
    for (int side = 0; side < 2; ++side) {
      SCOPED_TRACE(side);
      EXPECT_EQ(selectedText(groupList(dialog, side)), QString::fromUtf8(c.groups[side]));
      EXPECT_EQ(selectedText(instrumentList(dialog, side)), QString::fromUtf8(c.instruments[side]));
    }
    EXPECT_EQ(control<QSlider>(dialog, "SliderVol")->value(), c.volume);
    EXPECT_EQ(control<QLabel>(dialog, "BezVolV")->text(), QString::number(c.volume));
    QTest::keyClick(&dialog, Qt::Key_Return);  // "OK" is the default button
  });
  EXPECT_FALSE(editor.Abbruch);
  EXPECT_EQ(editor.Rueckgabe, c.handedBack);
}

INSTANTIATE_TEST_SUITE_P(, EditorEdit, testing::ValuesIn(kEditCases),
                         [](const testing::TestParamInfo<EditCase>& param) { return std::string(param.param.name); });

TEST(EditorChoice, ClicksChooseAndStop) {
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Bearbeiten"), kHammond, [&recorder](GesangbuchSoundBearbeiten& dialog) {
    const auto stopsAfter = [&recorder](const std::function<void()>& userStep) {
      recorder.clear();
      userStep();
      return !recorder.calls.empty() && recorder.calls.front() == "stop" && recorder.plays().empty();
    };
    QListWidget* melodyInstruments = instrumentList(dialog, 0);
    EXPECT_TRUE(stopsAfter([&] { clickRow(groupList(dialog, 0), 0); }));
    EXPECT_EQ(entries(melodyInstruments).front(), QStringLiteral("001  Konzertflügel"));
    for (int row = 0; row < melodyInstruments->count(); ++row)
      EXPECT_EQ(melodyInstruments->item(row)->data(Qt::UserRole).toInt(), row);
    EXPECT_EQ(selectedText(melodyInstruments), QStringLiteral("001  Konzertflügel"));
    EXPECT_TRUE(stopsAfter([&] { clickRow(melodyInstruments, 3); }));

    EXPECT_TRUE(stopsAfter([&] { clickRow(groupList(dialog, 1), 9); }));
    EXPECT_EQ(selectedText(instrumentList(dialog, 1)), QStringLiteral("073  Piccolo-Flöte"));
    EXPECT_TRUE(stopsAfter([&] { clickRow(instrumentList(dialog, 1), 7); }));
    // The melody side keeps its choice while the other side changes.
    EXPECT_EQ(selectedText(melodyInstruments), QStringLiteral("004  Kneipenklavier"));
    EXPECT_TRUE(stopsAfter([&] { click(control<QPushButton>(dialog, "BefOk")); }));
  });
  EXPECT_FALSE(editor.Abbruch);
  EXPECT_EQ(editor.Rueckgabe, (Sound{3, 79, 127, "Kneipenklavier#Okarina#127"}));
}

TEST(EditorChoice, GroupGivesFirst) {
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Neuer"), {}, [](GesangbuchSoundBearbeiten& dialog) {
    clickRow(groupList(dialog, 0), 0);
    click(control<QPushButton>(dialog, "BefOk"));
  });
  EXPECT_EQ(editor.Rueckgabe, (Sound{0, 19, 100, "Konzertflügel#Kirchenorgel#100"}));
}

TEST(EditorChoice, CtrlClickKeepsChoice) {
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Neuer"), {}, [](GesangbuchSoundBearbeiten& dialog) {
    QListWidget* list = instrumentList(dialog, 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(3)).center());
    EXPECT_EQ(selectedText(list), QStringLiteral("020  Kirchenorgel"));
    click(control<QPushButton>(dialog, "BefOk"));
  });
  EXPECT_EQ(editor.Rueckgabe.AkkordInstr, 19);
}

// Where the slider's handle is, and a drag of it to the far left or right.
void dragSliderTo(QSlider* slider, bool toLeftEnd) {
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = slider->orientation();
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = slider->sliderPosition();
  option.sliderValue = slider->value();
  const QPoint handle =
      slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
  const QPoint end(toLeftEnd ? 0 : slider->width() - 1, handle.y());
  QTest::mousePress(slider, Qt::LeftButton, {}, handle);
  QTest::mouseMove(slider, (handle + end) / 2);
  QTest::mouseMove(slider, end);
}

TEST(EditorChoice, DragShowsValue) {
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Neuer"), {}, [&recorder](GesangbuchSoundBearbeiten& dialog) {
    auto* slider = control<QSlider>(dialog, "SliderVol");
    auto* value = control<QLabel>(dialog, "BezVolV");
    recorder.clear();
    dragSliderTo(slider, true);
    EXPECT_TRUE(slider->isSliderDown());
    EXPECT_EQ(value->text(), QStringLiteral("50"));
    EXPECT_EQ(recorder.calls.empty() ? "" : recorder.calls.front(), "stop");
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(0, slider->height() / 2));
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(value->text(), QStringLiteral("50"));
    click(control<QPushButton>(dialog, "BefOk"));
  });
  EXPECT_EQ(editor.Rueckgabe, (Sound{19, 19, 50, "Kirchenorgel#Kirchenorgel#50"}));
}

TEST(EditorChoice, KeysMoveSlider) {
  const struct {
    Qt::Key key;
    int volume;
  } cases[] = {{Qt::Key_Home, 50}, {Qt::Key_End, 127}, {Qt::Key_Left, 99}, {Qt::Key_PageUp, 105}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume);
    SoundTestRecorder recorder;
    GesangbuchSoundBearbeiten editor(recorder.actions());
    runEditor(editor, QStringLiteral("Neuer"), {}, [&recorder, &c](GesangbuchSoundBearbeiten& dialog) {
      auto* slider = control<QSlider>(dialog, "SliderVol");
      slider->setFocus();
      recorder.clear();
      QTest::keyClick(slider, c.key);
      EXPECT_EQ(recorder.calls, std::vector<std::string>{"stop"});
      EXPECT_EQ(control<QLabel>(dialog, "BezVolV")->text(), QString::number(c.volume));
      click(control<QPushButton>(dialog, "BefOk"));
    });
    EXPECT_EQ(editor.Rueckgabe.AkkordVol, c.volume);
    EXPECT_EQ(editor.Rueckgabe.SoundName, "Kirchenorgel#Kirchenorgel#" + std::to_string(c.volume));
  }
}

TEST(EditorChoice, OnlyOkHandsBack) {
  const struct {
    const char* how;
    std::function<void(GesangbuchSoundBearbeiten&)> leave;
    bool abbruch;
  } cases[] = {
      {"OK", [](GesangbuchSoundBearbeiten& d) { click(control<QPushButton>(d, "BefOk")); }, false},
      {"Enter", [](GesangbuchSoundBearbeiten& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }, false},
      {"Abbrechen", [](GesangbuchSoundBearbeiten& d) { click(control<QPushButton>(d, "BefAbbrechen")); }, true},
      {"Esc", [](GesangbuchSoundBearbeiten& d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }, true},
      {"closed by the system", [](GesangbuchSoundBearbeiten& d) { d.close(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    SoundTestRecorder recorder;
    GesangbuchSoundBearbeiten editor(recorder.actions());
    runEditor(editor, QStringLiteral("Bearbeiten"), kHammond, [&](GesangbuchSoundBearbeiten& dialog) {
      clickRow(groupList(dialog, 0), 0);  // a change, then the focus is in a list
      recorder.clear();
      c.leave(dialog);
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(recorder.calls, std::vector<std::string>{"stop"});
    });
    EXPECT_EQ(editor.Abbruch, c.abbruch);
    EXPECT_EQ(editor.Rueckgabe, c.abbruch ? Sound{} : makeSound(0, 102, 127));
  }
}

}  // namespace
}  // namespace korvalin::test
