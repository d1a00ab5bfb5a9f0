#pragma once

// Finding a window's controls and acting on them as a user does: mouse clicks on
// list rows, tabs and buttons, the pointer resting on a widget, the tooltip shown.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <ostream>
#include <string_view>

class QAbstractButton;
class QListWidget;
class QObject;
class QPoint;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace korvalin::test {

inline QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The control with this object name; members of a control array carry the property
// "index", and `index` < 0 asks for the control without one. A missing control fails
// the test and gives nullptr.
QObject* findControl(const QObject& root, const char* name, int index = -1);
template <typename T>
T* control(const QObject& root, const char* name, int index = -1) {
  QObject* found = findControl(root, name, index);
  T* typed = qobject_cast<T*>(found);
  if (found && !typed) ADD_FAILURE() << "the control " << name << " is a " << found->metaObject()->className();
  return typed;
}

// Pointer moves and clicks as the window system delivers them. A row is scrolled
// into view before it is clicked.
void hover(QWidget* widget, const QPoint& pos);
void clickRow(QListWidget* list, int row);
void clickTreeRow(QTreeWidget* tree, QTreeWidgetItem* row);
void clickTab(QTabBar* bar, int tab, Qt::MouseButton button = Qt::LeftButton);
void click(QAbstractButton* button);

// The tooltip a user sees after resting the pointer at `pos`; empty when none shows.
QString shownToolTip(QWidget* widget, const QPoint& pos);
// Waits up to a second for a shown tooltip to go; false when it stays.
bool tooltipGone();

// The selected row of a list, -1 when none is selected; the selected entry's
// text, empty unless exactly one is selected; the texts of all entries.
int selectedRow(const QListWidget* list);
QString selectedText(const QListWidget* list);
QStringList entries(const QListWidget* list);

}  // namespace korvalin::test
