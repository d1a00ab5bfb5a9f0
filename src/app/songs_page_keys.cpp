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
#include "app/songs_page_actions.h"
#include "app/widgets/key_hints.h"

namespace korvalin {
void SongsPage::buildKeys() {
  // The heading explains the page; it is no stop on the way through it.
  Rtf1_->setFocusPolicy(Qt::ClickFocus);

  const auto& actions = songsPageActions();
  auto controlsAt = [&](ActionPlace place) {
    QList<QWidget*> controls;
    for (std::size_t i = 0; i < actions.size(); ++i)
      if (actions[i].place == place) controls.append(actionControls_[i].control);
    return controls;
  };
  QList<QWidget*> order{static_cast<QWidget*>(Suche_), TabStrip2_};
  for (QListWidget* list : lists_) order.append(list);
  order << SliderTransponieren_ << SliderSpeed_ << controlsAt(ActionPlace::SongToolbar) << ListView2_
        << controlsAt(ActionPlace::SoundToolbar) << controlsAt(ActionPlace::Button);
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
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
