#pragma once

class QPainter;

// One function per picture, each drawing on its own design grid:
// 20 × 20 units for tabs and toolbars, 22 × 22 for the preview and save buttons,
// the hymn book of the window icon and the title is drawn in pixels.
namespace korvalin::pictures::detail {

inline constexpr qreal kTabGrid = 20;
inline constexpr qreal kButtonGrid = 22;

void drawBookStack(QPainter& p);
void drawSongNote(QPainter& p);
void drawInfoDisc(QPainter& p);
void drawHelpBubble(QPainter& p);
void drawByNumber(QPainter& p);
void drawByAlphabet(QPainter& p);

void drawSongReset(QPainter& p);
void drawSoundNew(QPainter& p);
void drawSoundEdit(QPainter& p);
void drawSoundDelete(QPainter& p);

void drawPlayAll(QPainter& p);
void drawPlayMelody(QPainter& p);
void drawPlayStop(QPainter& p);
void drawSave(QPainter& p);

// The hymn book with a note, `sizePx` pixels square, drawn in pixels. Small
// books get a larger note and no gilt lines, which would only blur.
void drawHymnBook(QPainter& p, int sizePx);

}  // namespace korvalin::pictures::detail
