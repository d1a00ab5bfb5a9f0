#pragma once

#include <QKeySequence>
#include <QShortcut>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>
#include <initializer_list>

namespace korvalin {

// A control's tooltip names the keys that do the same, in German key names:
// "Melodie vorspielen (F5 oder Strg+P)".
inline QString withKeyHint(const QString& tooltip, const QString& keys) {
  return tooltip + QStringLiteral(" (") + keys + QLatin1Char(')');
}

inline void addKeyHint(QWidget* control, const QString& keys) {
  control->setToolTip(withKeyHint(control->toolTip(), keys));
}

// Keys that work anywhere in the window of `owner` while `owner` is shown.
inline void addShortcuts(QWidget* owner, const std::vector<QKeySequence>& keys, const std::function<void()>& action) {
  for (const QKeySequence& key : keys) {
    auto* shortcut = new QShortcut(key, owner);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, owner, action);
  }
}

// Enter or Space without modifiers: the keys that act on a list's current entry.
inline bool isEnterOrSpace(int key, Qt::KeyboardModifiers modifiers) {
  return modifiers == Qt::NoModifier && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space);
}

}  // namespace korvalin
