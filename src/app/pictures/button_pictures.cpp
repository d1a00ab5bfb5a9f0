#include <QPainter>
#include <QPainterPath>

#include "app/pictures/drawings.h"
#include "app/pictures/motifs.h"
#include "app/pictures/palette.h"

namespace korvalin::pictures::detail {

using namespace palette;

namespace {

// The speaker of the melody, the same on all three preview pictures.
constexpr QRectF kSpeaker{2, 6, 8, 10};

void drawWaves(QPainter& p, const QRectF& speaker) {
  drawSoundWaves(p, QPointF(speaker.right(), speaker.center().y()), 3.5, 3.3, 3, 1.3, kBlue);
}

}  // namespace

void drawPlayMelody(QPainter& p) {
  drawLoudspeaker(p, kSpeaker, kInk);
  drawWaves(p, kSpeaker);
}

void drawPlayAll(QPainter& p) {
  // Two smaller speakers, one above and left of the other, each with its waves.
  for (const QRectF& speaker : {QRectF(1, 1.5, 6.5, 8.5), QRectF(7.5, 12, 6.5, 8.5)}) {
    drawLoudspeaker(p, speaker, kInk);
    drawSoundWaves(p, QPointF(speaker.right(), speaker.center().y()), 2.8, 2.9, 2, 1.2, kBlue);
  }
}

void drawPlayStop(QPainter& p) {
  drawLoudspeaker(p, kSpeaker, kInk);
  drawCross(p, QRectF(14.5, 8.5, 5, 5), 2.0, kRed);
}

void drawSave(QPainter& p) {
  // A floppy disk with its top right corner cut off.
  const QRectF disk(1.5, 4.5, 12, 13);
  QPainterPath body;
  body.moveTo(disk.left(), disk.top());
  body.lineTo(disk.right() - 2.5, disk.top());
  body.lineTo(disk.right(), disk.top() + 2.5);
  body.lineTo(disk.right(), disk.bottom());
  body.lineTo(disk.left(), disk.bottom());
  body.closeSubpath();
  p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  p.setBrush(kInk);
  p.drawPath(body);

  p.setPen(Qt::NoPen);
  p.setBrush(kSky);
  p.drawRect(QRectF(4, 4.5, 6.5, 4));  // metal shutter
  p.setBrush(kInk);
  p.drawRect(QRectF(8, 5, 1.5, 2.5));  // its window
  p.setBrush(kPaper);
  p.drawRect(QRectF(3.5, 11, 8, 5.5));  // label
  p.setBrush(kSky);
  p.drawRect(QRectF(5, 12.5, 5, 1));
  p.drawRect(QRectF(5, 14.5, 5, 1));

  p.setBrush(kInk);
  for (const qreal x : {15.0, 18.0, 21.0}) p.drawEllipse(QPointF(x, 17), 1.0, 1.0);
}

}  // namespace korvalin::pictures::detail
