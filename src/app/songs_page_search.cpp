// The songs page's search field and the line about the other hymnal: they
// hand what the user types and chooses to the session and show which rows
// the session keeps.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/songs_page.h"
#include "app/widgets/key_hints.h"
#include "session/messages.h"

namespace korvalin {

void SongsPage::buildSearch() {
  Suche_ = new QLineEdit(this);
  Suche_->setObjectName(QStringLiteral("Suche"));
  Suche_->setPlaceholderText(QString::fromUtf8(texts::kSearchPlaceholder));
  Suche_->setAccessibleName(QStringLiteral("Lied suchen"));
  Suche_->setAccessibleDescription(QStringLiteral("Nummer oder Wörter des Liedanfangs; Pfeil nach unten führt in die Liste"));
  Suche_->setToolTip(withKeyHint(QStringLiteral("Lied nach Nummer oder Liedanfang suchen"), QStringLiteral("Strg+F")));
  Suche_->setClearButtonEnabled(true);
  Suche_->installEventFilter(this);
  connect(Suche_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!showing_) session_.setSearchText(text.toStdString());
  });

  anderesGesangbuch_ = new QPushButton(this);
  anderesGesangbuch_->setObjectName(QStringLiteral("AnderesGesangbuch"));
  anderesGesangbuch_->setFlat(true);
  anderesGesangbuch_->setCursor(Qt::PointingHandCursor);
  anderesGesangbuch_->setStyleSheet(QStringLiteral("QPushButton { text-align: left; color: #000080; "
                                                   "text-decoration: underline; padding: 2px; }"));
  anderesGesangbuch_->hide();
  connect(anderesGesangbuch_, &QPushButton::clicked, this, [this] { tell(session_.chooseOtherHymnalHit()); });
}

void SongsPage::focusSearch() {
  Suche_->setFocus(Qt::ShortcutFocusReason);
  Suche_->selectAll();
}

// Esc empties a field that holds text (otherwise it stops the preview, as
// everywhere in the window), Down goes into the list, Enter opens the first hit.
bool SongsPage::searchKey(QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
  if (event->type() == QEvent::ShortcutOverride) {
    if (key->key() == Qt::Key_Escape && plain && !Suche_->text().isEmpty()) {
      event->accept();
      return true;
    }
    return false;
  }
  if (!plain) return false;
  switch (key->key()) {
    case Qt::Key_Escape:
      Suche_->clear();
      return true;
    case Qt::Key_Down: {
      const int row = session_.rowForEnteringList();
      if (row < 0) return true;
      QListWidget* list = listOf(session_.visibleList());
      list->setFocus(Qt::TabFocusReason);
      if (row == session_.selectedRow(session_.visibleList())) list->setCurrentRow(row);
      else chooseSong(session_.visibleList(), row);
      list->scrollToItem(list->item(row));
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      tell(session_.chooseFirstHit());
      return true;
    default:
      return false;
  }
}

// Every list shows the rows the session keeps; the field shows the session's
// text, the line the other hymnal's hits.
void SongsPage::showSearch() {
  const QString text = QString::fromStdString(session_.searchText());
  if (Suche_->text() != text) Suche_->setText(text);
  for (QListWidget* list : lists_) {
    const SongListId id = idOf(list);
    list->setUpdatesEnabled(false);
    for (int row = 0; row < list->count(); ++row) list->setRowHidden(row, !session_.rowShown(id, row));
    list->setUpdatesEnabled(true);
  }
  const QString line = QString::fromStdString(session_.otherHymnalLine());
  anderesGesangbuch_->setVisible(!line.isEmpty());
  anderesGesangbuch_->setToolTip(line);
  anderesGesangbuch_->setAccessibleName(line);
  anderesGesangbuch_->setText(
      anderesGesangbuch_->fontMetrics().elidedText(line, Qt::ElideRight, anderesGesangbuch_->width() - 8));
  anderesGesangbuch_->raise();
}

QString SongsPage::listTipExtra(QListWidget* list, int row) const {
  return QString::fromStdString(session_.otherNumberText(idOf(list), row));
}

}  // namespace korvalin
