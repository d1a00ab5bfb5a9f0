#include <gtest/gtest.h>

#include <QApplication>

// The dialog needs a QApplication; no display is needed, so the offscreen
// platform is used unless one is chosen from outside.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
