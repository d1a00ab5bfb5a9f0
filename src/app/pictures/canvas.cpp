#include "app/pictures/canvas.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace korvalin::pictures::detail {

QPixmap render(QSize logicalSize, qreal devicePixelRatio, QSizeF grid, const Drawing& draw) {
  const QSize deviceSize(static_cast<int>(std::ceil(logicalSize.width() * devicePixelRatio)),
                         static_cast<int>(std::ceil(logicalSize.height() * devicePixelRatio)));
  QPixmap pixmap(deviceSize);
  pixmap.setDevicePixelRatio(devicePixelRatio);
  pixmap.fill(Qt::transparent);

  QPainter painter(&pixmap);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  painter.scale(logicalSize.width() / grid.width(), logicalSize.height() / grid.height());
  draw(painter);
  return pixmap;
}

QPixmap render(QSize logicalSize, qreal devicePixelRatio, qreal grid, const Drawing& draw) {
  return render(logicalSize, devicePixelRatio, QSizeF(grid, grid), draw);
}

namespace {

QFont font(const QString& family, QFont::StyleHint hint, int pixelSize, QFont::Weight weight) {
  QFont f(family);
  f.setStyleHint(hint, QFont::PreferAntialias);
  f.setPixelSize(std::max(1, pixelSize));
  f.setWeight(weight);
  return f;
}

}  // namespace

QFont sansFont(int pixelSize, QFont::Weight weight) {
  return font(QStringLiteral("DejaVu Sans"), QFont::SansSerif, pixelSize, weight);
}

QFont serifFont(int pixelSize, QFont::Weight weight) {
  return font(QStringLiteral("DejaVu Serif"), QFont::Serif, pixelSize, weight);
}

}  // namespace korvalin::pictures::detail
