// The edit pop-up menu of the text boxes: enabled states, "Alles markieren" and
// copying the selection as plain text and as rich text.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include "app/rtf/rtf_reader.h"
#include "window_fixture.h"

namespace korvalin::test {
namespace {

class EditMenu : public WindowTest {
 protected:
  QMenu* menu() { return ui().control<QMenu>("mnuBearbeiten"); }
  QAction* item(const QString& text) {
    for (QAction* action : menu()->actions())
      if (action->text() == text) return action;
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
  }
  QAction* copyItem() { return item("&Kopieren"); }
  QAction* selectAllItem() { return item("Alles &markieren"); }
  QTextEdit* box(const char* name, int index) {
    return index < 0 ? ui().control<QTextEdit>(name) : ui().control<QTextEdit>(name, index);
  }
  void press(QTextEdit* target, Qt::MouseButton button) {
    const QPoint at(10, 8);
    QTest::mousePress(target->viewport(), button, {}, at);
    QTest::mouseRelease(target->viewport(), button, {}, at);
  }
  void choose(QAction* action) {
    ASSERT_TRUE(menu()->isVisible());
    QTest::mouseClick(menu(), Qt::LeftButton, {}, menu()->actionGeometry(action).center());
  }
};

TEST_F(EditMenu, CopyAndSelectAll) {
  start();
  QStringList texts;
  for (const QAction* action : menu()->actions()) texts << (action->isSeparator() ? "-" : action->text());
  EXPECT_EQ(texts, (QStringList{"&Kopieren", "-", "Alles &markieren"}));
  EXPECT_FALSE(menu()->isVisible());
}

// For every text box of the window: a right press opens the menu with "Kopieren"
// disabled; after "Alles markieren" it is enabled and copies the whole text as
// plain text and as RTF that reads back to the same text and formatting.
TEST_F(EditMenu, CopiesTextAndRtf) {
  start();
  const struct {
    int page;
    const char* name;
    int index;
    bool startsBold;
  } boxes[] = {
      {1, "Rtf1", 0, true}, {1, "Rtf1", 1, true},   {1, "Rtf1", 2, true},
      {2, "Rtf1", 3, true}, {3, "RtfInfo", -1, true}, {4, "RtfHilfe", -1, false},
  };
  for (const auto& b : boxes) {
    SCOPED_TRACE(std::string(b.name) + " " + std::to_string(b.index));
    ui().showPage(b.page);
    QTextEdit* target = box(b.name, b.index);
    QGuiApplication::clipboard()->clear();

    press(target, Qt::RightButton);
    ASSERT_TRUE(menu()->isVisible());
    EXPECT_EQ(window().focusWidget(), target);
    EXPECT_FALSE(copyItem()->isEnabled());
    EXPECT_TRUE(selectAllItem()->isEnabled());
    choose(selectAllItem());
    EXPECT_FALSE(menu()->isVisible());
    EXPECT_EQ(target->textCursor().selectedText().size(), target->document()->characterCount() - 1);

    press(target, Qt::RightButton);
    EXPECT_TRUE(copyItem()->isEnabled());
    choose(copyItem());
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasFormat("text/plain"));
    ASSERT_TRUE(copied->hasFormat("text/rtf"));
    EXPECT_EQ(copied->text(), target->toPlainText());
    QTextDocument readBack;
    rtf::readRtfInto(copied->data("text/rtf"), readBack);
    EXPECT_EQ(readBack.toPlainText().trimmed(), target->toPlainText().trimmed());
    EXPECT_EQ(readBack.begin().begin().fragment().charFormat().fontWeight() == QFont::Bold, b.startsBold);
  }
}

// The menu acts on the box pressed last, with either button; a left press opens no menu.
TEST_F(EditMenu, ActsOnLastBox) {
  start();
  ui().showPage(4);
  QTextEdit* help = box("RtfHilfe", -1);
  press(help, Qt::RightButton);
  choose(selectAllItem());
  ASSERT_TRUE(help->textCursor().hasSelection());

  ui().showPage(1);
  QTextEdit* heading = box("Rtf1", 0);
  press(heading, Qt::LeftButton);
  EXPECT_FALSE(menu()->isVisible());
  EXPECT_EQ(window().aktivesTextfeld(), heading);
  EXPECT_EQ(window().focusWidget(), heading);

  QTextEdit* description = box("Rtf1", 1);
  press(description, Qt::RightButton);
  EXPECT_EQ(window().aktivesTextfeld(), description);
  EXPECT_EQ(window().focusWidget(), description);
  EXPECT_FALSE(copyItem()->isEnabled()) << "the help page's selection must not count";
  EXPECT_TRUE(selectAllItem()->isEnabled());
  menu()->close();
}

}  // namespace
}  // namespace korvalin::test
