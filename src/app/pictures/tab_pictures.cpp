#include <QPainter>
#include <QPainterPath>

#include "app/pictures/canvas.h"
#include "app/pictures/drawings.h"
#include "app/pictures/motifs.h"
#include "app/pictures/palette.h"

namespace korvalin::pictures::detail {

using namespace palette;

namespace {

// A book lying flat, seen from the side: the spine with a gilt band on the left,
// the pages between the two covers on the right.
void drawLyingBook(QPainter& p, const QRectF& side, const QColor& cover, const QColor& edge) {
  p.setPen(QPen(edge, 1.0));
  p.setBrush(cover);
  p.drawRoundedRect(side, 1.2, 1.2);
  p.setPen(Qt::NoPen);
  p.setBrush(kPaper);
  p.drawRect(QRectF(side.right() - 5, side.top() + 1.5, 4.5, side.height() - 3));
  p.setPen(QPen(kGold, 1.0));
  p.drawLine(QPointF(side.left() + 2.5, side.top() + 1), QPointF(side.left() + 2.5, side.bottom() - 1));
}

// Two glyphs stacked on the left and an arrow pointing down on the right.
void drawSortOrder(QPainter& p, const QString& first, const QString& last) {
  p.setFont(sansFont(9, QFont::Bold));
  p.setPen(kInk);
  p.drawText(QRectF(0, 0, 11, 10), Qt::AlignCenter, first);
  p.drawText(QRectF(0, 10, 11, 10), Qt::AlignCenter, last);

  p.setPen(QPen(kBlue, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(QPointF(15, 2.5), QPointF(15, 16));
  p.setPen(Qt::NoPen);
  p.setBrush(kBlue);
  p.drawPolygon(QPolygonF{QPointF(11.5, 13), QPointF(18.5, 13), QPointF(15, 18.5)});
}

}  // namespace

void drawBookStack(QPainter& p) {
  drawLyingBook(p, QRectF(1.5, 13.5, 17, 5), kWine, kWineDark);
  drawLyingBook(p, QRectF(3.5, 8.5, 14, 5), kBlue, kBlueDark);
  drawLyingBook(p, QRectF(2.5, 3.5, 14, 5), kGreen, kGreenDark);
}

void drawSongNote(QPainter& p) { drawEighthNote(p, QPointF(7.5, 15), 7, kInk); }

void drawInfoDisc(QPainter& p) {
  p.setPen(QPen(kBlueDark, 1.0));
  p.setBrush(kBlue);
  p.drawEllipse(QPointF(10, 10), 8.5, 8.5);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(10, 5.8), 1.5, 1.5);
  p.drawRoundedRect(QRectF(9, 8.5, 2, 7), 0.5, 0.5);
}

void drawHelpBubble(QPainter& p) {
  QPainterPath bubble;
  bubble.addRoundedRect(QRectF(1.5, 1.5, 17, 13), 3.5, 3.5);
  QPainterPath tail;
  tail.moveTo(4.5, 13);
  tail.lineTo(4, 18.5);
  tail.lineTo(10, 13);
  tail.closeSubpath();
  p.setPen(QPen(kBlue, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(bubble.united(tail).simplified());
  p.setFont(sansFont(11, QFont::Bold));
  p.setPen(kInk);
  p.drawText(QRectF(1.5, 1.5, 17, 13), Qt::AlignCenter, QStringLiteral("?"));
}

void drawByNumber(QPainter& p) { drawSortOrder(p, QStringLiteral("1"), QStringLiteral("9")); }

void drawByAlphabet(QPainter& p) { drawSortOrder(p, QStringLiteral("A"), QStringLiteral("Z")); }

}  // namespace korvalin::pictures::detail
