#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

// Shapes that several pictures share, so that a note or a loudspeaker looks the
// same wherever it appears.
namespace korvalin::pictures::detail {

// An eighth note: `headCentre` is the centre of its head, `headWidth` sets the scale,
// `stemLength` counts head widths. The stem is at least one unit wide, so small
// notes keep a solid stem.
void drawEighthNote(QPainter& p, QPointF headCentre, qreal headWidth, const QColor& colour,
                    qreal stemLength = 2.6);

// A loudspeaker facing right, filling `box` (box and cone).
QPainterPath loudspeakerPath(const QRectF& box);
void drawLoudspeaker(QPainter& p, const QRectF& box, const QColor& fill);

// Concentric arcs opening to the right around `centre`, as sound leaving a speaker.
void drawSoundWaves(QPainter& p, QPointF centre, qreal firstRadius, qreal step, int count,
                    qreal penWidth, const QColor& colour);

// A diagonal cross of two round-capped strokes inside `box`.
void drawCross(QPainter& p, const QRectF& box, qreal penWidth, const QColor& colour);

// A round badge with an outline, for the small signs on the sound pictures.
void drawBadge(QPainter& p, QPointF centre, qreal radius, const QColor& fill,
               const QColor& outline);

}  // namespace korvalin::pictures::detail
