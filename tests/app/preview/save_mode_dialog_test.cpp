// The save-mode dialog stands in the middle of the screen, wherever the window is.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QWidget>

#include "app/save_mode_dialog.h"
#include "modal_answers.h"

namespace korvalin::test {
namespace {

TEST(SaveMode, CentredOnScreen) {
  QWidget window;
  window.setGeometry(10, 10, 400, 300);  // far from the middle
  window.show();
  SeenSaveMode seen;
  {
    ModalAnswers answers;
    answers.then(chooseSaveMode(seen, std::nullopt));
    DlgSpeichern dialog(&window);
    dialog.DialogAnzeigen(true);
  }
  ASSERT_TRUE(seen.shown);
  EXPECT_LE((seen.frame.center() - seen.screen.center()).manhattanLength(), 2)
      << "centre at " << seen.frame.center().x() << "," << seen.frame.center().y() << ", screen centre at "
      << seen.screen.center().x() << "," << seen.screen.center().y();
}

// Placing the dialog must not give the window's widgets native windows of
// their own: on X11 such widgets stop taking mouse clicks.
TEST(SaveMode, NoNativeWidgets) {
  QWidget window;
  auto* list = new QListWidget(&window);
  window.show();
  {
    ModalAnswers answers;
    SeenSaveMode seen;
    answers.then(chooseSaveMode(seen, std::nullopt));
    DlgSpeichern dialog(&window);
    dialog.DialogAnzeigen(true);
  }
  EXPECT_FALSE(list->testAttribute(Qt::WA_NativeWindow));
  EXPECT_EQ(list->internalWinId(), WId{});
}

}  // namespace
}  // namespace korvalin::test
