#pragma once

#include <QAccessible>
#include <QSlider>
#include <functional>

class QWidget;

namespace korvalin {

// A slider whose value a screen reader speaks in words ("plus 2 Halbtöne")
// instead of the bare number.
class SpokenSlider : public QSlider {
 public:
  SpokenSlider(std::function<QString(int)> words, QWidget* parent);
  QString spokenValue() const { return words_(value()); }

 private:
  std::function<QString(int)> words_;
};

// Gives a widget the role that screen readers expect for it, where Qt's own
// choice is wrong for this program (a top-level QWidget is announced as a
// "filler", not as a window).
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

// Installs the program's accessibility interfaces once; called before the
// first window is built.
void installAccessibility();

}  // namespace korvalin
