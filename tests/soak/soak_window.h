#pragma once

// The main window started offscreen on a copy of the bundled data file, the
// user's actions on it, and the answers given to the modal dialogs they open.

#include <QString>
#include <memory>
#include <random>
#include <string>

#include "app/main_window.h"
#include "main_window_driver.h"
#include "recording_player.h"
#include "sound_editor_driver.h"
#include "temp_dir.h"

class QWidget;

namespace korvalin::test {

class SoakWindow {
 public:
  explicit SoakWindow(std::mt19937& random);
  ~SoakWindow();

  pfGesangbuch& window() { return *window_; }
  bool started() const { return window_ != nullptr; }

  void clickRandomSong();
  void chooseHymnal(int index);
  void chooseSortTab(int tab);
  void moveRandomSlider();
  void clickRandomSound();
  // The sound commands "Neu", "Bearbeiten", "Löschen"; every dialog they open is
  // answered. Returns the number of dialogs the command opened.
  int soundCommand(const char* key);
  void pressReset();
  void pressPreview(int index);
  void pressStop();

  // Empty when the window is consistent, otherwise what is wrong.
  std::string brokenInvariant();
  int modalDialogsAnswered() const { return answered_; }

 private:
  MainWindowDriver ui() { return MainWindowDriver(*window_); }
  void answerModal(QWidget* modal);
  void answerSoundEditor(QWidget& editor);

  std::mt19937& random_;
  TempDir dir_;
  RecordingPlayer player_;
  std::unique_ptr<pfGesangbuch> window_;
  int answered_ = 0;
};

}  // namespace korvalin::test
