#include "app/pictures/motifs.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

namespace korvalin::pictures::detail {

void drawEighthNote(QPainter& p, QPointF headCentre, qreal headWidth, const QColor& colour,
                    qreal stemLength) {
  const qreal w = headWidth;
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);

  p.save();
  p.translate(headCentre);
  p.rotate(-22);
  p.drawEllipse(QPointF(0, 0), w / 2, w * 0.36);
  p.restore();

  // Stem on the head's right side, then the flag curling down from its top.
  const qreal stemWidth = std::max(w * 0.17, 1.0);
  const qreal stemX = headCentre.x() + w / 2 - stemWidth;
  const qreal stemTop = headCentre.y() - w * stemLength;
  p.drawRect(QRectF(stemX, stemTop, stemWidth, headCentre.y() - stemTop - w * 0.08));

  QPainterPath flag;
  flag.moveTo(stemX, stemTop);
  flag.cubicTo(stemX + w * 0.12, stemTop + w * 0.75, stemX + w * 1.05, stemTop + w * 0.8,
               stemX + w * 0.9, stemTop + w * 1.85);
  flag.cubicTo(stemX + w * 0.82, stemTop + w * 1.3, stemX + w * 0.45, stemTop + w * 1.05,
               stemX + stemWidth, stemTop + w * 1.0);
  flag.closeSubpath();
  p.drawPath(flag);
  p.restore();
}

QPainterPath loudspeakerPath(const QRectF& box) {
  const qreal w = box.width();
  const qreal h = box.height();
  QPainterPath speaker;
  speaker.moveTo(box.left(), box.top() + h * 0.32);
  speaker.lineTo(box.left() + w * 0.38, box.top() + h * 0.32);
  speaker.lineTo(box.right(), box.top());
  speaker.lineTo(box.right(), box.bottom());
  speaker.lineTo(box.left() + w * 0.38, box.bottom() - h * 0.32);
  speaker.lineTo(box.left(), box.bottom() - h * 0.32);
  speaker.closeSubpath();
  return speaker;
}

void drawLoudspeaker(QPainter& p, const QRectF& box, const QColor& fill) {
  p.save();
  // A thin pen of the same colour rounds the corners a little.
  p.setPen(QPen(fill, box.width() * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(fill);
  p.drawPath(loudspeakerPath(box));
  p.restore();
}

void drawSoundWaves(QPainter& p, QPointF centre, qreal firstRadius, qreal step, int count,
                    qreal penWidth, const QColor& colour) {
  p.save();
  p.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  for (int i = 0; i < count; ++i) {
    const qreal r = firstRadius + step * i;
    p.drawArc(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
  }
  p.restore();
}

void drawCross(QPainter& p, const QRectF& box, qreal penWidth, const QColor& colour) {
  p.save();
  p.setPen(QPen(colour, penWidth, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(box.topLeft(), box.bottomRight());
  p.drawLine(box.topRight(), box.bottomLeft());
  p.restore();
}

void drawBadge(QPainter& p, QPointF centre, qreal radius, const QColor& fill,
               const QColor& outline) {
  p.save();
  p.setPen(QPen(outline, 1.0));
  p.setBrush(fill);
  p.drawEllipse(centre, radius, radius);
  p.restore();
}

}  // namespace korvalin::pictures::detail
