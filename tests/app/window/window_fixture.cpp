#include "window_fixture.h"

#include <QToolTip>
#include <stdexcept>

namespace korvalin::test {

void WindowTest::SetUp() { ASSERT_TRUE(writeDataFile(paths().dataFile, smallHymnals())); }

void WindowTest::TearDown() {
  QToolTip::hideText();
  window_.reset();
}

pfGesangbuch& WindowTest::start() {
  window_ = startShownWindow(paths(), player_);
  if (!window_) throw std::runtime_error("the window did not start");
  return *window_;
}

pfGesangbuch& WindowTest::restart() {
  window_->close();
  window_.reset();
  return start();
}

}  // namespace korvalin::test
