#pragma once

#include <QString>
#include <functional>

class QFont;
class QListWidget;
class QPoint;

namespace korvalin {

// The list's tooltip for the pointer at `viewportPos`: the full text of the
// entry there when it is wider than the list shows (measured in `measure`),
// otherwise none. `extra` gives a line of its own for the entry's row, shown
// below the full text, or alone when the entry fits.
void ListeTippText(QListWidget* list, const QPoint& viewportPos, const QFont& measure,
                   const std::function<QString(int row)>& extra = {});

}  // namespace korvalin
