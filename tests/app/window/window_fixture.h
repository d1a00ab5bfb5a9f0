#pragma once

// The window started on the small hymnals with a player that only notes what it
// is asked to do; the user's actions go through the main window's driver.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QString>
#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "main_window_driver.h"
#include "modal_answers.h"
#include "recording_player.h"
#include "small_hymnals.h"
#include "temp_dir.h"

namespace korvalin::test {

// Captions of the small hymnals' songs when open, as the window shows them.
inline const QString kSmallCaptionEg001 = qs(smallCaption::kEg001);
inline const QString kSmallCaptionEg036 = qs(smallCaption::kEg036);
inline const QString kSmallCaptionEg316 = qs(smallCaption::kEg316);
inline const QString kSmallCaptionEg321 = qs(smallCaption::kEg321);
inline const QString kSmallCaptionKg218 = qs(smallCaption::kKg218);
inline const QString kSmallCaptionKg405 = qs(smallCaption::kKg405);

inline const QString kTitleEg = QStringLiteral(" Korvalin  [Evangelisches Gesangbuch]");
inline const QString kTitleKg = QStringLiteral(" Korvalin  [Katholisches Gesangbuch 'Gotteslob']");

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  ProgramPaths paths() const { return ProgramPaths::inFolder(dir_.path()); }
  // Starts the program in the test folder and shows the window.
  pfGesangbuch& start();
  // Closes the window as the user does (the settings file is written) and starts anew.
  pfGesangbuch& restart();
  pfGesangbuch& window() { return *window_; }
  MainWindowDriver ui() { return MainWindowDriver(*window_); }

  QString openCaption() const { return QString::fromStdString(window_->song().LiedBezeichnung); }

  TempDir dir_;
  RecordingPlayer player_;
  std::unique_ptr<pfGesangbuch> window_;
};

}  // namespace korvalin::test
