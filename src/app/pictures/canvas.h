#pragma once

#include <functional>

#include <QFont>
#include <QPixmap>
#include <QSize>

class QPainter;

namespace korvalin::pictures::detail {

// Draws a picture in the units of its design grid.
using Drawing = std::function<void(QPainter&)>;

// Renders `draw`, designed on a grid of `grid` units, into a transparent pixmap of
// `logicalSize` logical pixels at `devicePixelRatio`, antialiased.
QPixmap render(QSize logicalSize, qreal devicePixelRatio, QSizeF grid, const Drawing& draw);
// The same for a square grid of `grid` × `grid` units.
QPixmap render(QSize logicalSize, qreal devicePixelRatio, qreal grid, const Drawing& draw);

// DejaVu when it is there, else the system's font of the same kind.
QFont sansFont(int pixelSize, QFont::Weight weight = QFont::Normal);
QFont serifFont(int pixelSize, QFont::Weight weight = QFont::Normal);

}  // namespace korvalin::pictures::detail
