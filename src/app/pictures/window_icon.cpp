#include <algorithm>
#include <cmath>

#include <QPainter>

#include "app/pictures/canvas.h"
#include "app/pictures/drawings.h"
#include "app/pictures/motifs.h"
#include "app/pictures/palette.h"
#include "app/pictures/pictures.h"

namespace korvalin::pictures {

using namespace palette;

namespace detail {

void drawHymnBook(QPainter& p, int sizePx) {
  // Laid out on a 32 × 32 grid; outlines are put on whole pixels of `sizePx`.
  const qreal u = sizePx / 32.0;
  const qreal hair = std::max(1.0, std::round(0.6 * u));
  // A coordinate of the grid moved so that a line `width` pixels wide covers whole pixels.
  const auto edge = [u, hair](qreal v, qreal width = 0) {
    return std::floor(v * u) + (width > 0 ? width : hair) / 2;
  };
  const auto box = [&edge](qreal l, qreal t, qreal r, qreal b) {
    return QRectF(QPointF(edge(l), edge(t)), QPointF(edge(r), edge(b)));
  };
  const bool small = sizePx < 32;

  // The page block shows below and to the right of the cover, gilt-edged.
  const QRectF pages = box(8.5, 5.5, 28.5, 29.5);
  p.setPen(QPen(kGoldDark, hair));
  p.setBrush(kPaper);
  p.drawRoundedRect(pages, 1.5 * u, 1.5 * u);
  if (!small) {
    p.setPen(QPen(kGold, std::max(0.7 * u, 0.7)));
    for (const qreal x : {26.5, 27.5}) p.drawLine(QPointF(x * u, 8 * u), QPointF(x * u, 27.5 * u));
  }

  const QRectF cover = box(4.5, 2.5, 24.5, 27.5);
  p.setPen(QPen(kWineDark, hair));
  p.setBrush(kWine);
  p.drawRoundedRect(cover, 2 * u, 2 * u);
  p.setPen(Qt::NoPen);
  p.setBrush(kWineDark);
  p.drawRect(QRectF(cover.left(), cover.top(), std::max(3 * u, 1.5), cover.height()));  // spine

  // The note's stem ends on a pixel edge, so it stays sharp.
  const qreal headWidth = (small ? 7.5 : 5.4) * u;
  const qreal stemRight = std::round((small ? 17.25 : 17.0) * u);
  const QPointF head(stemRight - headWidth / 2, (small ? 20 : 20.5) * u);
  if (!small) {
    const qreal rule = std::max(1.0, std::round(0.75 * u));
    p.setPen(QPen(kGold, rule, Qt::SolidLine, Qt::FlatCap));
    for (const qreal y : {5.5, 24.5}) {
      p.drawLine(QPointF(std::round(10.5 * u), edge(y, rule)), QPointF(std::round(21.5 * u), edge(y, rule)));
    }
  }
  drawEighthNote(p, head, headWidth, kGold, small ? 2.0 : 2.4);
}

}  // namespace detail

QIcon windowIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    icon.addPixmap(detail::render(QSize(size, size), 1.0, size, [size](QPainter& p) {
      detail::drawHymnBook(p, size);
    }));
  }
  return icon;
}

}  // namespace korvalin::pictures
