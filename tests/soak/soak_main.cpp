#include <gtest/gtest.h>

#include <QApplication>

#include "temp_dir.h"

// ASan keeps freed blocks in a quarantine of 256 MB by default; while it fills,
// the resident size grows whatever the program does. A small quarantine lets
// the memory check see the program's own growth and still catches use after free.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

// The window runs offscreen; the per-user settings and Qt's runtime folder go
// to private folders, not the tester's home.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const korvalin::test::TempDir configHome, runtimeDir;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configHome.path().string()));
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtimeDir.path().string()));
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
