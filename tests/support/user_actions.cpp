#include "user_actions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHelpEvent>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

namespace korvalin::test {

QObject* findControl(const QObject& root, const char* name, int index) {
  for (QObject* candidate : root.findChildren<QObject*>(QString::fromLatin1(name))) {
    const QVariant own = candidate->property("index");
    if (index < 0 ? !own.isValid() : own.isValid() && own.toInt() == index) return candidate;
  }
  ADD_FAILURE() << "no control " << name << (index < 0 ? std::string() : " " + std::to_string(index));
  return nullptr;
}

void hover(QWidget* widget, const QPoint& pos) { QTest::mouseMove(widget, pos); }

void clickRow(QListWidget* list, int row) {
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible()) << list->objectName().toStdString();
  ASSERT_TRUE(row >= 0 && row < list->count()) << list->objectName().toStdString() << " row " << row;
  list->scrollToItem(list->item(row));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void clickTreeRow(QTreeWidget* tree, QTreeWidgetItem* row) {
  ASSERT_NE(tree, nullptr);
  ASSERT_NE(row, nullptr);
  tree->scrollToItem(row);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(row).center());
}

void clickTab(QTabBar* bar, int tab, Qt::MouseButton button) {
  ASSERT_NE(bar, nullptr);
  QTest::mouseClick(bar, button, {}, bar->tabRect(tab).center());
}

void click(QAbstractButton* button) {
  ASSERT_NE(button, nullptr);
  QTest::mouseClick(button, Qt::LeftButton);
}

// What the user sees: where the widget offers no tooltip, a tooltip shown
// earlier counts unless it goes within a second (it fades out).
QString shownToolTip(QWidget* widget, const QPoint& pos) {
  QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
  QApplication::sendEvent(widget, &event);
  if (!event.isAccepted()) tooltipGone();
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

bool tooltipGone() { return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 1000); }

int selectedRow(const QListWidget* list) {
  const auto selected = list->selectedItems();
  return selected.isEmpty() ? -1 : list->row(selected.first());
}

QString selectedText(const QListWidget* list) {
  const QList<QListWidgetItem*> selected = list->selectedItems();
  return selected.size() == 1 ? selected.front()->text() : QString();
}

QStringList entries(const QListWidget* list) {
  QStringList texts;
  for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
  return texts;
}

}  // namespace korvalin::test
