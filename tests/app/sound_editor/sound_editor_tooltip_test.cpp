// The full text of an entry wider than its list, as the list's tooltip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include "sound_editor_driver.h"

namespace korvalin::test {
namespace {

QPoint centreOf(QListWidget* list, int row) { return list->visualItemRect(list->item(row)).center(); }

void moveMouseOver(QListWidget* list, QPoint place) {
  QMouseEvent move(QEvent::MouseMove, place, list->viewport()->mapToGlobal(place), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &move);
}

QString tipAt(QListWidget* list, int row) {
  moveMouseOver(list, centreOf(list, row));
  return list->toolTip();
}

int textWidth(const QWidget& dialog, const QString& text) { return QFontMetrics(dialog.font()).horizontalAdvance(text); }

// Gives the list the width at which `row`'s text is exactly as wide as the room left.
void fitWidthTo(QWidget& dialog, QListWidget* list, int row, int extra) {
  const int scrollBar =
      list->verticalScrollBar()->isVisible() ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
  list->resize(textWidth(dialog, list->item(row)->text()) + scrollBar + 6 + extra, list->height());
  QCoreApplication::processEvents();
}

TEST(EditorTips, OnlyWhenTooWide) {
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Neuer"), {}, [](GesangbuchSoundBearbeiten& dialog) {
    for (QListWidget* list : {groupList(dialog, 0), instrumentList(dialog, 0), groupList(dialog, 1),
                              instrumentList(dialog, 1)}) {
      SCOPED_TRACE(list->objectName().toStdString() + " " + list->property("index").toString().toStdString());
      const int row = 2;
      fitWidthTo(dialog, list, row, 0);
      EXPECT_EQ(tipAt(list, row), QString());
      fitWidthTo(dialog, list, row, -1);
      EXPECT_EQ(tipAt(list, row), list->item(row)->text());
      EXPECT_EQ(list->viewport()->toolTip(), list->item(row)->text());
    }
    click(control<QPushButton>(dialog, "BefAbbrechen"));
  });
}

TEST(EditorTips, MovingChangesTip) {
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Neuer"), {}, [](GesangbuchSoundBearbeiten& dialog) {
    QListWidget* groups = groupList(dialog, 1);
    const int shortRow = 0;   // "Klaviere"
    const int longRow = 5;    // "Streicher, Harfe, Pauken"
    const int otherLong = 8;  // "Holzbläser (ohne Flöten)"
    fitWidthTo(dialog, groups, shortRow, 0);
    EXPECT_EQ(tipAt(groups, longRow), QStringLiteral("Streicher, Harfe, Pauken"));
    EXPECT_EQ(tipAt(groups, otherLong), QStringLiteral("Holzbläser (ohne Flöten)"));
    EXPECT_EQ(tipAt(groups, shortRow), QString());

    // The tooltip is what the user sees when the pointer rests there.
    moveMouseOver(groups, centreOf(groups, longRow));
    QHelpEvent rest(QEvent::ToolTip, centreOf(groups, longRow), groups->viewport()->mapToGlobal(centreOf(groups, longRow)));
    QApplication::sendEvent(groups->viewport(), &rest);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Streicher, Harfe, Pauken"));
    QToolTip::hideText();

    // Below the last entry there is no entry and so no tooltip.
    groups->resize(groups->width(), groups->height() + 40);
    QCoreApplication::processEvents();
    moveMouseOver(groups, centreOf(groups, longRow));
    moveMouseOver(groups, QPoint(5, groups->viewport()->height() - 5));
    EXPECT_EQ(groups->toolTip(), QString());
    click(control<QPushButton>(dialog, "BefAbbrechen"));
  });
}

TEST(EditorTips, ScrollBarLeavesLess) {
  SoundTestRecorder recorder;
  GesangbuchSoundBearbeiten editor(recorder.actions());
  runEditor(editor, QStringLiteral("Neuer"), {}, [](GesangbuchSoundBearbeiten& dialog) {
    QListWidget* instruments = instrumentList(dialog, 0);
    const int row = 0;  // the top entry stays in view when the list gets shorter
    fitWidthTo(dialog, instruments, row, 0);
    ASSERT_EQ(tipAt(instruments, row), QString());
    instruments->resize(instruments->width(), instruments->height() / 2);
    QCoreApplication::processEvents();
    ASSERT_TRUE(instruments->verticalScrollBar()->isVisible());
    EXPECT_EQ(tipAt(instruments, row), instruments->item(row)->text());
    fitWidthTo(dialog, instruments, row, 0);  // now with the scroll bar taken into account
    EXPECT_EQ(tipAt(instruments, row), QString());
    click(control<QPushButton>(dialog, "BefAbbrechen"));
  });
}

}  // namespace
}  // namespace korvalin::test
