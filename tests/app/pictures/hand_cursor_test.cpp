#include <gtest/gtest.h>

#include <QImage>

#include "app/pictures/pictures.h"
#include "image_checks.h"

namespace korvalin::pictures {
namespace {

TEST(HandCursor, HotSpotInTheCentre) {
  EXPECT_EQ(handCursor().hotSpot(), QPoint(16, 16));
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QCursor cursor = handCursor(ratio);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
    EXPECT_EQ(cursor.pixmap().deviceIndependentSize().toSize(), QSize(32, 32));
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32) * ratio);
  }
}

// The fingertip is the topmost point of the hand and lies on the hot spot.
TEST(HandCursor, FingertipOnTheHotSpot) {
  for (const int ratio : {1, 2}) {
    SCOPED_TRACE(ratio);
    const QImage img = handCursor(ratio).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const int top = testing::topInkRow(img);
    EXPECT_EQ(top / ratio, 16);
    int left = img.width();
    int right = -1;
    for (int x = 0; x < img.width(); ++x) {
      if (qAlpha(img.pixel(x, top)) >= 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    EXPECT_EQ((left + right) / 2 / ratio, 16);
    EXPECT_LE(right - left, 3 * ratio);  // a tip, not a flat edge
  }
}

// White inside a dark outline, so it shows on white text ground and on dark.
TEST(HandCursor, WhiteHandWithDarkOutline) {
  const QImage img = handCursor(1.0).pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
  int white = 0;
  int dark = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      const QRgb px = img.pixel(x, y);
      if (qAlpha(px) < 250) continue;
      white += qGray(px) > 240 ? 1 : 0;
      dark += qGray(px) < 80 ? 1 : 0;
    }
  }
  EXPECT_GT(white, 60);
  EXPECT_GT(dark, 25);
}

}  // namespace
}  // namespace korvalin::pictures
