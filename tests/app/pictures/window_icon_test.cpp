#include <gtest/gtest.h>

#include "app/pictures/pictures.h"
#include "image_checks.h"

namespace korvalin::pictures {
namespace {

TEST(WindowIcon, DrawnAtEverySize) {
  const QIcon window = windowIcon();
  const QList<QSize> available = window.availableSizes();
  for (const int s : {16, 24, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(available.contains(QSize(s, s)));
    const QPixmap pm = window.pixmap(QSize(s, s), 1.0);
    EXPECT_EQ(pm.size(), QSize(s, s));
    const double coverage = testing::inkCoverage(pm.toImage());
    EXPECT_GT(coverage, 0.4);
    EXPECT_LT(coverage, 0.95);
  }
}

}  // namespace
}  // namespace korvalin::pictures
