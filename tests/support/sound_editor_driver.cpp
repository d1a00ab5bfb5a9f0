#include "sound_editor_driver.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QtTest/QTest>

namespace korvalin::test {
namespace {

const char* artName(SoundtestArt art) {
  switch (art) {
    case SoundtestArt::Melodie: return "Melodie";
    case SoundtestArt::Begleitung: return "Begleitung";
    case SoundtestArt::Alles: return "Alles";
  }
  return "?";
}

}  // namespace

SoundTestActions SoundTestRecorder::actions() {
  SoundTestActions actions;
  actions.play = [this](SoundtestArt art, int melody, int accompaniment, int volume) {
    calls.push_back(std::string("play ") + artName(art) + " " + std::to_string(melody) + " " +
                    std::to_string(accompaniment) + " " + std::to_string(volume));
    return playSucceeds ? std::nullopt : std::optional(midiNotBuiltForPreview());
  };
  actions.stop = [this] { calls.push_back("stop"); };
  return actions;
}

std::vector<std::string> SoundTestRecorder::plays() const {
  std::vector<std::string> result;
  for (const std::string& call : calls)
    if (call != "stop") result.push_back(call);
  return result;
}

QListWidget* groupList(QWidget& editor, int side) { return control<QListWidget>(editor, "ListGruppe", side); }
QListWidget* instrumentList(QWidget& editor, int side) { return control<QListWidget>(editor, "ListInstrument", side); }

void chooseInstrument(QWidget& editor, int side, int group, int row) {
  clickRow(groupList(editor, side), group);
  clickRow(instrumentList(editor, side), row);
}

void chooseVolume(QWidget& editor, int volume) {
  auto* slider = control<QSlider>(editor, "SliderVol");
  ASSERT_NE(slider, nullptr);
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Home);
  for (int press = 0; press < 128 && slider->value() < volume; ++press) QTest::keyClick(slider, Qt::Key_Right);
  ASSERT_EQ(slider->value(), volume);
}

void clickEditorButton(QWidget& editor, const char* name, int index) {
  click(control<QPushButton>(editor, name, index));
}

void runEditor(GesangbuchSoundBearbeiten& editor, const QString& art, const Sound& sound,
               const std::function<void(GesangbuchSoundBearbeiten&)>& user) {
  QTimer::singleShot(0, &editor, [&editor, &user] {
    auto* shown = qobject_cast<GesangbuchSoundBearbeiten*>(QApplication::activeModalWidget());
    if (shown != &editor) {
      ADD_FAILURE() << "the sound editor is not the active modal dialog";
      editor.reject();
      return;
    }
    user(editor);
    if (editor.isVisible()) {
      ADD_FAILURE() << "the dialog was left open";
      editor.reject();
    }
  });
  editor.SoundEinrichten(art, sound);
}

}  // namespace korvalin::test
