#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/pictures/canvas.h"
#include "app/pictures/drawings.h"
#include "app/pictures/motifs.h"
#include "app/pictures/palette.h"
#include "app/pictures/pictures.h"

namespace korvalin::pictures {

using namespace palette;

namespace {

// The band has three parts: the hymn book, the name with its tagline, and a
// staff whose notes run into a ringing phone.
constexpr QRectF kBookArea{8, 7, 60, 60};
constexpr qreal kTextLeft = 80;
constexpr qreal kTextRight = 312;  // the staff begins here
constexpr qreal kStaffRight = 556;
constexpr qreal kStaffTop = 22;
constexpr qreal kLineGap = 6;
constexpr QRectF kPhone{566.5, 8.5, 28, 57};

// Draws `text` with its baseline at `baseline`, made smaller if it would not fit.
void drawFittedText(QPainter& p, QFont font, const QString& text, qreal baseline,
                    const QColor& colour) {
  const qreal width = kTextRight - 24 - kTextLeft;
  while (QFontMetricsF(font).horizontalAdvance(text) > width && font.pixelSize() > 8) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  p.setFont(font);
  p.setPen(colour);
  p.drawText(QPointF(kTextLeft, baseline), text);
}

void drawBook(QPainter& p) {
  p.save();
  p.translate(kBookArea.topLeft());
  detail::drawHymnBook(p, static_cast<int>(kBookArea.width()));
  p.restore();
}

// A quarter or half note; `step` counts staff positions up from the bottom line.
void drawStaffNote(QPainter& p, qreal x, int step, bool half) {
  const qreal y = kStaffTop + 4 * kLineGap - step * kLineGap / 2;
  const bool stemDown = step >= 4;
  p.save();
  p.translate(x, y);
  p.rotate(-20);
  QPainterPath head;
  head.addEllipse(QPointF(0, 0), 4.1, 2.9);
  if (half) head.addEllipse(QPointF(0, 0), 2.6, 1.3);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPath(head);
  p.restore();

  // Stems on pixel centres stay crisp; note places are whole numbers.
  p.setPen(QPen(kInk, 1.0, Qt::SolidLine, Qt::FlatCap));
  if (stemDown) {
    p.drawLine(QPointF(x - 3.5, y + 1), QPointF(x - 3.5, y + 20));
  } else {
    p.drawLine(QPointF(x + 3.5, y - 1), QPointF(x + 3.5, y - 20));
  }
}

void drawStaff(QPainter& p) {
  QLinearGradient fade(kTextRight, 0, kTextRight + 60, 0);
  fade.setColorAt(0, QColor(kInk.red(), kInk.green(), kInk.blue(), 0));
  fade.setColorAt(1, QColor(kInk.red(), kInk.green(), kInk.blue(), 110));
  p.setPen(QPen(QBrush(fade), 1.0));
  for (int i = 0; i < 5; ++i) {
    const qreal y = kStaffTop + i * kLineGap + 0.5;
    p.drawLine(QPointF(kTextRight, y), QPointF(kStaffRight, y));
  }
  p.setPen(QPen(QColor(kInk.red(), kInk.green(), kInk.blue(), 110), 1.0));
  for (const qreal x : {446.5, kStaffRight - 0.5}) {
    p.drawLine(QPointF(x, kStaffTop + 0.5), QPointF(x, kStaffTop + 4 * kLineGap + 0.5));
  }

  // The opening of a chorale line, rising towards the phone.
  struct Note {
    qreal x;
    int step;
    bool half;
  };
  const Note melody[] = {{350, 2, false}, {375, 2, false}, {400, 4, false}, {425, 3, false},
                         {470, 5, false}, {495, 4, false}, {528, 6, true}};
  for (const Note& n : melody) drawStaffNote(p, n.x, n.step, n.half);
}

void drawPhone(QPainter& p) {
  p.setPen(QPen(kInk, 1.0));
  p.setBrush(kInk);
  p.drawRoundedRect(kPhone, 5, 5);
  const QRectF screen(kPhone.left() + 3, kPhone.top() + 8, kPhone.width() - 6, kPhone.height() - 17);
  p.setPen(Qt::NoPen);
  p.setBrush(kSky);
  p.drawRoundedRect(screen, 1.5, 1.5);
  p.setBrush(kBlue);
  p.drawRoundedRect(QRectF(kPhone.center().x() - 4, kPhone.top() + 3.5, 8, 1.6), 0.8, 0.8);
  p.setBrush(kSky);
  p.drawEllipse(QPointF(kPhone.center().x(), kPhone.bottom() - 4.5), 2.2, 2.2);
  detail::drawEighthNote(p, QPointF(screen.center().x() - 2, screen.center().y() + 6), 6, kWine);

  detail::drawSoundWaves(p, QPointF(kPhone.center().x(), kPhone.center().y() - 2), 21, 4.5, 2,
                         1.8, kGold);
}

}  // namespace

QPixmap titlePicture(qreal devicePixelRatio) {
  return detail::render(kTitleSize, devicePixelRatio, QSizeF(kTitleSize), [](QPainter& p) {
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(kTitleSize)), Qt::white);
    drawBook(p);
    drawFittedText(p, detail::serifFont(38, QFont::Bold), QStringLiteral("Korvalin"), 42, kInk);
    drawFittedText(p, detail::sansFont(15), QStringLiteral("Kirchenlieder als Klingelton"), 63,
                   kMuted);
    drawStaff(p);
    drawPhone(p);
  });
}

}  // namespace korvalin::pictures
