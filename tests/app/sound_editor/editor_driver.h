#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "app/sound_editor/sound_editor.h"

class QListWidget;
class QPushButton;
class QSlider;

namespace korvalin::test {

// Stands in for the main window's sound test: notes every stop and play in order.
struct SoundTestRecorder {
  std::vector<std::string> calls;  // "stop", or "play Melodie 19 19 100"
  bool playSucceeds = true;

  SoundTestActions actions();
  std::vector<std::string> plays() const;
  void clear() { calls.clear(); }
};

// The control with this object name and, for control arrays, this "index".
QWidget* findControl(QWidget& dialog, const char* name, int index);
template <typename T>
T* control(QWidget& dialog, const char* name, int index = -1) {
  return qobject_cast<T*>(findControl(dialog, name, index));
}

QListWidget* groupList(QWidget& dialog, int side);
QListWidget* instrumentList(QWidget& dialog, int side);

// Opens `editor` with SoundEinrichten and lets `user` act on the shown dialog; returns
// once the dialog has closed. A dialog the user left open is cancelled and fails the test.
void runEditor(GesangbuchSoundBearbeiten& editor, const QString& art, const Sound& sound,
               const std::function<void(GesangbuchSoundBearbeiten&)>& user);

// A left click on a list entry or a button, as the user makes it.
void clickRow(QListWidget* list, int row);
void click(QPushButton* button);

// The texts of a list's entries and of its selected entry.
QStringList entries(const QListWidget* list);
QString selectedText(const QListWidget* list);

struct SeenMessage {
  bool shown = false;
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttonCount = 0;
};
// Answers the next modal message box with its OK button and notes what it showed.
void answerNextMessageBox(SeenMessage& seen);

}  // namespace korvalin::test
