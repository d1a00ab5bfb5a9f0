#include <gtest/gtest.h>

#include <QGuiApplication>

// The pictures need a QGuiApplication; no display is needed, so the offscreen
// platform is used unless one is chosen from outside.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
