// The window without a mouse: the keys of the page tabs, Esc, and the edit
// menu opened from the keyboard.
#include <QKeyEvent>
#include <QMenu>
#include <QTabBar>
#include <QTextEdit>

#include "app/help_page.h"
#include "app/hymnal_page.h"
#include "app/info_page.h"
#include "app/main_window.h"
#include "app/songs_page.h"
#include "app/widgets/key_hints.h"

namespace korvalin {

void pfGesangbuch::buildKeys() {
  const int keys[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4};
  for (int page = 1; page <= 4; ++page) {
    addShortcuts(this, {QKeySequence(Qt::CTRL | keys[page - 1])}, [this, page] { showPageByKey(page); });
    TabStrip1_->setTabToolTip(page - 1, withKeyHint(TabStrip1_->tabToolTip(page - 1), QStringLiteral("Strg+%1").arg(page)));
  }
  addShortcuts(this, {QKeySequence(Qt::CTRL | Qt::Key_Tab)}, [this] { showPageByKey((TabStrip1_->currentIndex() + 1) % 4 + 1); });
  addShortcuts(this, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)},
               [this] { showPageByKey((TabStrip1_->currentIndex() + 3) % 4 + 1); });
  addShortcuts(this, {QKeySequence(Qt::Key_Escape)}, [this] { session_.MCI_Stop(); });
  addShortcuts(this, {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] {
    showPageByKey(2);
    songsPage_->focusSearch();
  });
}

// The focus goes to the first control of the page shown, as when the user
// tabs into it.
void pfGesangbuch::showPageByKey(int page) {
  TabStrip1_->setCurrentIndex(page - 1);
  const std::array<QWidget*, 4> pages{hymnalPage_, songsPage_, infoPage_, helpPage_};
  QWidget* shown = pages[static_cast<std::size_t>(page - 1)];
  for (QWidget* w = shown->nextInFocusChain(); w != shown; w = w->nextInFocusChain()) {
    if (!shown->isAncestorOf(w)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
      w->setFocus(Qt::ShortcutFocusReason);
      return;
    }
  }
}

// Shift+F10 and the menu key open the edit menu at the caret.
bool pfGesangbuch::textBoxKey(QTextEdit* box, const QKeyEvent& key) {
  const bool menuKey = key.key() == Qt::Key_Menu || (key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier);
  if (!menuKey) return false;
  aktivesTextfeld_ = box;
  const QRect caret = box->cursorRect();
  const QPoint at = box->viewport()->rect().contains(caret.bottomLeft()) ? caret.bottomLeft() : QPoint(0, 0);
  mnuBearbeiten_->popup(box->viewport()->mapToGlobal(at));
  return true;
}

}  // namespace korvalin
