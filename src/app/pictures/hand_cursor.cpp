#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include "app/pictures/canvas.h"
#include "app/pictures/palette.h"
#include "app/pictures/pictures.h"

namespace korvalin::pictures {

using namespace palette;

namespace {

constexpr int kCursorSize = 32;

// A hand pointing up with its index finger; the top of the fingertip's outline
// lies on the hot spot's pixel. The outline runs on pixel centres (n + 0.5) and
// mostly straight, so it stays crisp at 1x.
void drawPointingHand(QPainter& p) {
  // Offsets from the fingertip's top centre.
  const qreal cx = kHandHotSpot.x() + 0.5;
  const qreal top = kHandHotSpot.y() + 0.5;
  const auto at = [cx, top](qreal dx, qreal dy) { return QPointF(cx + dx, top + dy); };

  QPainterPath hand;
  hand.moveTo(at(-2, 2));
  hand.cubicTo(at(-2, 0.6), at(-1.2, 0), at(0, 0));  // fingertip
  hand.cubicTo(at(1.2, 0), at(2, 0.6), at(2, 2));
  hand.lineTo(at(2, 5));
  hand.cubicTo(at(2, 3.9), at(5, 3.9), at(5, 5.5));    // middle finger's knuckle
  hand.cubicTo(at(5, 4.6), at(8, 4.6), at(8, 6.5));    // ring finger's
  hand.cubicTo(at(8, 5.6), at(11, 5.6), at(11, 7.5));  // little finger's
  hand.lineTo(at(11, 11.5));
  hand.cubicTo(at(11, 13), at(10, 14), at(9, 15));     // down to the wrist
  hand.lineTo(at(0, 15));
  hand.lineTo(at(-2.5, 12.5));                         // heel of the hand
  hand.lineTo(at(-6.5, 8.5));                          // underside of the thumb
  hand.cubicTo(at(-7.5, 7.5), at(-6.2, 5.8), at(-5, 6.8));  // its tip
  hand.lineTo(at(-2, 9));
  hand.closeSubpath();

  p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::white);
  p.drawPath(hand);

  // The gaps between the curled fingers.
  p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(at(2, 5), at(2, 8));
  p.drawLine(at(5, 6), at(5, 9));
  p.drawLine(at(8, 7), at(8, 10));
}

}  // namespace

QCursor handCursor(qreal devicePixelRatio) {
  const QPixmap pixmap = detail::render(QSize(kCursorSize, kCursorSize), devicePixelRatio,
                                        kCursorSize, drawPointingHand);
  return QCursor(pixmap, kHandHotSpot.x(), kHandHotSpot.y());
}

QCursor handCursor() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return handCursor(screen != nullptr ? screen->devicePixelRatio() : 1.0);
}

}  // namespace korvalin::pictures
