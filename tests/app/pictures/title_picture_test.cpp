#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "app/pictures/pictures.h"
#include "image_checks.h"

namespace korvalin::pictures {
namespace {

TEST(TitlePicture, SizeAtBothPixelRatios) {
  EXPECT_EQ(kTitleSize, QSize(619, 74));
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QPixmap title = titlePicture(ratio);
    EXPECT_EQ(title.deviceIndependentSize().toSize(), QSize(619, 74));
    EXPECT_EQ(title.size(), QSize(619, 74) * ratio);
  }
}

// The band around the picture is white, so the picture's edge must be white
// all round and nothing may show through.
TEST(TitlePicture, OpaqueWithWhiteBorder) {
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QImage img = titlePicture(ratio).toImage().convertToFormat(QImage::Format_ARGB32);
    const int w = img.width();
    const int h = img.height();
    for (const QPoint corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)}) {
      EXPECT_EQ(img.pixel(corner), qRgb(255, 255, 255)) << corner.x() << "," << corner.y();
    }
    int notWhite = 0;
    for (int x = 0; x < w; ++x) {
      notWhite += img.pixel(x, 0) != qRgb(255, 255, 255) ? 1 : 0;
      notWhite += img.pixel(x, h - 1) != qRgb(255, 255, 255) ? 1 : 0;
    }
    for (int y = 0; y < h; ++y) {
      notWhite += img.pixel(0, y) != qRgb(255, 255, 255) ? 1 : 0;
      notWhite += img.pixel(w - 1, y) != qRgb(255, 255, 255) ? 1 : 0;
    }
    EXPECT_EQ(notWhite, 0);
    bool opaque = true;
    for (int y = 0; y < h && opaque; ++y) {
      for (int x = 0; x < w && opaque; ++x) opaque = qAlpha(img.pixel(x, y)) == 255;
    }
    EXPECT_TRUE(opaque);
  }
}

// The name is written in dark ink: a clear share of dark pixels in the text area.
TEST(TitlePicture, CarriesDarkLettering) {
  const QImage img = titlePicture(1.0).toImage();
  int dark = 0;
  for (int y = 10; y < 70; ++y) {
    for (int x = 80; x < 300; ++x) dark += qGray(img.pixel(x, y)) < 100 ? 1 : 0;
  }
  EXPECT_GT(dark, 600);
}

TEST(TitlePicture, SameAtBothRatios) {
  const QImage single = titlePicture(1.0).toImage();
  EXPECT_LT(testing::inkDifference(single, testing::halved(titlePicture(2.0))), 0.03);
}

}  // namespace
}  // namespace korvalin::pictures
