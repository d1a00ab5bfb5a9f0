// The three test buttons and the stop button.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QtTest/QTest>

#include "sound_editor_driver.h"

namespace korvalin::test {
namespace {

// Melody "001  Konzertflügel", accompaniment "103  Fx 7 (Echos)", volume 127 at first.
const Sound kStart = makeSound(16, 102, 127);

void chooseGrandPianoAndVolume55(GesangbuchSoundBearbeiten& dialog) {
  clickRow(groupList(dialog, 0), 0);
  auto* slider = control<QSlider>(dialog, "SliderVol");
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Home);
  for (int i = 0; i < 5; ++i) QTest::keyClick(slider, Qt::Key_Right);
}

TEST(EditorPlay, EachButtonPlaysPart) {
  const struct {
    int index;
    const char* expectedPlay;
  } cases[] = {
      {0, "play Melodie 0 102 55"},
      {1, "play Begleitung 0 102 55"},
      {2, "play Alles 0 102 55"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    SoundTestRecorder recorder;
    GesangbuchSoundBearbeiten editor(recorder.actions());
    runEditor(editor, QStringLiteral("Bearbeiten"), kStart, [&](GesangbuchSoundBearbeiten& dialog) {
      chooseGrandPianoAndVolume55(dialog);
      recorder.clear();
      SeenMessage message;
      answerNextMessageBox(message);
      click(control<QPushButton>(dialog, "BefV", c.index));
      EXPECT_EQ(recorder.calls, (std::vector<std::string>{"stop", c.expectedPlay}));
      QCoreApplication::processEvents();  // lets the message answer run, should a box have been asked for
      EXPECT_FALSE(message.shown);
      EXPECT_TRUE(dialog.isVisible());
      click(control<QPushButton>(dialog, "BefAbbrechen"));
    });
    // A test stores nothing.
    EXPECT_TRUE(editor.Abbruch);
    EXPECT_EQ(editor.Rueckgabe, Sound{});
  }
}

TEST(EditorPlay, FailedBuildTold) {
  SoundTestRecorder recorder;
  recorder.playSucceeds = false;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Bearbeiten"), kStart, [&recorder](GesangbuchSoundBearbeiten& dialog) {
    chooseGrandPianoAndVolume55(dialog);
    for (int index = 0; index < 3; ++index) {
      SCOPED_TRACE(index);
      SeenMessage message;
      answerNextMessageBox(message);
      click(control<QPushButton>(dialog, "BefV", index));
      EXPECT_TRUE(message.shown);
      EXPECT_EQ(message.title, QStringLiteral("Vorspielen"));
      EXPECT_EQ(message.text, QStringLiteral("Die MIDI-Datei konnte nicht erstellt werden!"));
      EXPECT_EQ(message.icon, QMessageBox::Information);
      EXPECT_EQ(message.buttonTexts.size(), 1);
      EXPECT_TRUE(dialog.isVisible());
      EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    }
    EXPECT_EQ(recorder.plays().size(), 3u);
    EXPECT_EQ(selectedText(instrumentList(dialog, 0)), QStringLiteral("001  Konzertflügel"));
    EXPECT_EQ(selectedText(instrumentList(dialog, 1)), QStringLiteral("103  Fx 7 (Echos)"));
    click(control<QPushButton>(dialog, "BefOk"));
  });
  EXPECT_FALSE(editor.Abbruch);
  EXPECT_EQ(editor.Rueckgabe, makeSound(0, 102, 55));
}

TEST(EditorPlay, StopOnlyStops) {
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Neuer"), {}, [&recorder](GesangbuchSoundBearbeiten& dialog) {
    recorder.clear();
    click(control<QPushButton>(dialog, "BefStop"));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"stop"});
    EXPECT_TRUE(dialog.isVisible());
    click(control<QPushButton>(dialog, "BefAbbrechen"));
  });
}

TEST(EditorPlay, NoActionsNoCrash) {
  GesangbuchSoundBearbeiten editor(SoundTestActions{});
  runEditor(editor, QStringLiteral("Neuer"), {}, [](GesangbuchSoundBearbeiten& dialog) {
    SeenMessage message;
    answerNextMessageBox(message);
    click(control<QPushButton>(dialog, "BefV", 2));
    EXPECT_TRUE(message.shown);
    click(control<QPushButton>(dialog, "BefStop"));
    click(control<QPushButton>(dialog, "BefOk"));
  });
  EXPECT_EQ(editor.Rueckgabe, makeSound(19, 19, 100));
}

}  // namespace
}  // namespace korvalin::test
