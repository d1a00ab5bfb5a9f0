#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "app/pictures/drawings.h"
#include "app/pictures/motifs.h"
#include "app/pictures/palette.h"

namespace korvalin::pictures::detail {

using namespace palette;

namespace {

// A sound in the sound list: a card with a note; the sign of each command sits
// on its lower right corner.
void drawSoundCard(QPainter& p) {
  p.setPen(QPen(kInk, 1.0));
  p.setBrush(kPaper);
  p.drawRoundedRect(QRectF(2.5, 1.5, 11, 16), 1.5, 1.5);
  drawEighthNote(p, QPointF(6.5, 13), 5, kWine, 2.0);
}

void drawPlusBadge(QPainter& p) {
  drawBadge(p, QPointF(14.5, 14.5), 4.5, kGreen, kGreenDark);
  p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(12, 14.5), QPointF(17, 14.5));
  p.drawLine(QPointF(14.5, 12), QPointF(14.5, 17));
}

void drawCrossBadge(QPainter& p) {
  drawBadge(p, QPointF(14.5, 14.5), 4.5, kRed, kRedDark);
  drawCross(p, QRectF(12.5, 12.5, 4, 4), 1.4, Qt::white);
}

// A pencil lying from the lower left to the upper right, its point at the lower left.
void drawPencil(QPainter& p) {
  p.save();
  p.translate(13.2, 13.2);
  p.rotate(-45);
  const QPen outline(kInk, 0.9, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
  p.setPen(outline);
  p.setBrush(kGold);
  p.drawRect(QRectF(-4, -1.9, 8.5, 3.8));
  p.setBrush(kWine);
  p.drawRect(QRectF(4.5, -1.9, 2.2, 3.8));
  p.setBrush(kPaper);
  p.drawPolygon(QPolygonF{QPointF(-4, -1.9), QPointF(-4, 1.9), QPointF(-8.3, 0)});
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF{QPointF(-6.9, -0.65), QPointF(-6.9, 0.65), QPointF(-8.5, 0)});
  p.restore();
}

}  // namespace

void drawSongReset(QPainter& p) {
  // An arrow running anticlockwise almost once round, back to where it began.
  const QPointF centre(10, 10);
  const qreal radius = 7.3;
  const qreal startDegrees = 115;
  const qreal spanDegrees = 290;
  p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
            static_cast<int>(startDegrees * 16), static_cast<int>(spanDegrees * 16));

  const qreal end = qDegreesToRadians(startDegrees + spanDegrees);
  const QPointF tip0(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
  const QPointF along(-std::sin(end), -std::cos(end));  // direction of travel
  const QPointF across(std::cos(end), -std::sin(end));   // outwards
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF{tip0 + along * 3.2, tip0 + across * 2.9 - along * 0.6,
                          tip0 - across * 2.9 - along * 0.6});

  drawEighthNote(p, QPointF(8, 13.3), 4, kWine, 2.2);
}

void drawSoundNew(QPainter& p) {
  drawSoundCard(p);
  drawPlusBadge(p);
}

void drawSoundEdit(QPainter& p) {
  drawSoundCard(p);
  drawPencil(p);
}

void drawSoundDelete(QPainter& p) {
  drawSoundCard(p);
  drawCrossBadge(p);
}

}  // namespace korvalin::pictures::detail
