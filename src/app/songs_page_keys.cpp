// The songs page without a mouse: the Tab order, the keys of its commands
// and what Enter and Space do in the lists. The commands go where the
// buttons' clicks go.
#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include "app/songs_page.h"
#include "app/widgets/key_hints.h"

namespace korvalin {
void SongsPage::buildKeys() {
  // The heading explains the page; it is no stop on the way through it.
  Rtf1_->setFocusPolicy(Qt::ClickFocus);
  // A toolbar's buttons take no focus of their own.
  QWidget* reset = Toolbar1_->widgetForAction(LiedReset_);
  reset->setFocusPolicy(Qt::TabFocus);
  reset->setAccessibleName(QStringLiteral("Lied zurücksetzen"));
  const char* const soundNames[] = {"Neuer Sound", "Sound bearbeiten", "Sound löschen"};
  for (std::size_t i = 0; i < soundActions_.size(); ++i) {
    QWidget* button = Toolbar2_->widgetForAction(soundActions_[i]);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(QString::fromUtf8(soundNames[i]));
  }

  QList<QWidget*> order{static_cast<QWidget*>(Suche_), TabStrip2_};
  for (QListWidget* list : lists_) order.append(list);
  order << SliderTransponieren_ << SliderSpeed_ << reset << ListView2_;
  for (QAction* action : soundActions_) order.append(Toolbar2_->widgetForAction(action));
  for (QPushButton* button : buttons_) order.append(button);
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  LiedReset_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  soundActions_[0]->setShortcut(QKeySequence(Qt::Key_Insert));
  soundActions_[1]->setShortcut(QKeySequence(Qt::Key_F2));
  soundActions_[2]->setShortcut(QKeySequence(Qt::Key_Delete));
  const char* actionKeys[] = {"Einfg", "F2", "Entf"};
  for (std::size_t i = 0; i < soundActions_.size(); ++i)
    soundActions_[i]->setToolTip(withKeyHint(soundActions_[i]->toolTip(), QString::fromLatin1(actionKeys[i])));
  LiedReset_->setToolTip(withKeyHint(LiedReset_->toolTip(), QStringLiteral("Strg+R")));

  addShortcuts(this, {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { buttons_[0]->click(); });
  addShortcuts(this, {QKeySequence(Qt::SHIFT | Qt::Key_F5)}, [this] { buttons_[1]->click(); });
  addShortcuts(this, {QKeySequence(Qt::CTRL | Qt::Key_S)}, [this] { buttons_[3]->click(); });
  addKeyHint(buttons_[0], QStringLiteral("F5 oder Strg+P"));
  addKeyHint(buttons_[1], QStringLiteral("Umschalt+F5"));
  addKeyHint(buttons_[2], QStringLiteral("Esc"));
  addKeyHint(buttons_[3], QStringLiteral("Strg+S"));
}

// Enter and Space open the song under the cursor as a click on it does;
// digits and letters look a song up.
bool SongsPage::keyIntoList(QListWidget* list, const QKeyEvent& key) {
  if (isEnterOrSpace(key.key(), key.modifiers())) {
    if (list->currentRow() >= 0) chooseSong(idOf(list), list->currentRow());
    return true;
  }
  return typedIntoList(list, key);
}

}  // namespace korvalin
