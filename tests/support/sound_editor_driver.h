#pragma once

// The sound editor as its user works it: the instrument lists of both sides, the
// volume slider, its buttons, and a recorder standing in for the main window's
// sound test.

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/sound_editor/sound_editor.h"
#include "modal_answers.h"
#include "user_actions.h"

class QListWidget;

namespace korvalin::test {

// Stands in for the main window's sound test: notes every stop and play in order.
struct SoundTestRecorder {
  std::vector<std::string> calls;  // "stop", or "play Melodie 19 19 100"
  bool playSucceeds = true;

  SoundTestActions actions();
  std::vector<std::string> plays() const;
  void clear() { calls.clear(); }
};

// The group and instrument lists of a side (0 melody, 1 accompaniment).
QListWidget* groupList(QWidget& editor, int side);
QListWidget* instrumentList(QWidget& editor, int side);

// Clicks the group, then the instrument row of a side.
void chooseInstrument(QWidget& editor, int side, int group, int row);
// Home on the volume slider, then the right arrow key until the volume is reached.
void chooseVolume(QWidget& editor, int volume);
// Clicks the editor's button of this name (and "index" for the button arrays).
void clickEditorButton(QWidget& editor, const char* name, int index = -1);

// Opens `editor` with SoundEinrichten and lets `user` act on the shown dialog; returns
// once the dialog has closed. A dialog the user left open is cancelled and fails the test.
void runEditor(GesangbuchSoundBearbeiten& editor, const QString& art, const Sound& sound,
               const std::function<void(GesangbuchSoundBearbeiten&)>& user);

}  // namespace korvalin::test
