#pragma once

#include <QImage>
#include <QPixmap>

// Measures on rendered pictures, shared by the picture tests.
namespace korvalin::pictures::testing {

// The share of pixels that are at least a quarter opaque.
double inkCoverage(const QImage& image);

// The mean difference over the pixels inked in either image, 0 to 1: how far two
// pictures differ where they are drawn, however small the drawing.
double inkDifference(const QImage& a, const QImage& b);

// A 2x rendering brought down to 1x, to compare it with the 1x rendering.
QImage halved(const QPixmap& doubleSize);

// The topmost row holding a pixel at least half opaque, or -1.
int topInkRow(const QImage& image);

}  // namespace korvalin::pictures::testing
