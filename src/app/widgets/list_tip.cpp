#include "app/widgets/list_tip.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

namespace korvalin {

void ListeTippText(QListWidget* list, const QPoint& viewportPos, const QFont& measure,
                   const std::function<QString(int row)>& extra) {
  QString tip;
  const QModelIndex entry = list->indexAt(viewportPos);
  if (entry.isValid()) {
    const int scrollBar =
        list->verticalScrollBar()->isVisible() ? list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list) : 0;
    const int available = list->width() - scrollBar - 6;
    const QString text = entry.data().toString();
    if (QFontMetrics(measure).horizontalAdvance(text) > available) tip = text;
    const QString line = extra ? extra(entry.row()) : QString();
    if (!line.isEmpty()) tip = tip.isEmpty() ? line : tip + QLatin1Char('\n') + line;
  }
  // A tip shown for another entry goes as soon as the pointer leaves that entry.
  if (tip != list->viewport()->toolTip() && QToolTip::isVisible()) QToolTip::hideText();
  list->setToolTip(tip);
  list->viewport()->setToolTip(tip);
}

}  // namespace korvalin
