#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>

#include "app/pictures/pictures.h"
#include "image_checks.h"
#include "picture_names.h"

namespace korvalin::pictures {

void PrintTo(Picture p, std::ostream* os) { *os << testing::pictureName(p); }

namespace {

using testing::halved;
using testing::inkCoverage;
using testing::inkDifference;

class Pictures : public ::testing::TestWithParam<Picture> {};

TEST_P(Pictures, AtItsSize) {
  const QIcon pictureIcon = icon(GetParam());
  const QSize size = pictureSize(GetParam());
  ASSERT_FALSE(pictureIcon.isNull());
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QPixmap pm = pictureIcon.pixmap(size, ratio);
    EXPECT_EQ(pm.deviceIndependentSize().toSize(), size);
    EXPECT_EQ(pm.size(), size * ratio);
    // Drawn, and drawn on a transparent ground, not a filled square.
    const double coverage = inkCoverage(pm.toImage());
    EXPECT_GT(coverage, 0.15);
    EXPECT_LT(coverage, 0.85);
  }
}

TEST_P(Pictures, SameAt2x) {
  const QIcon pictureIcon = icon(GetParam());
  const QSize size = pictureSize(GetParam());
  const QImage single = pictureIcon.pixmap(size, 1.0).toImage();
  EXPECT_LT(inkDifference(single, halved(pictureIcon.pixmap(size, 2.0))), 0.05);
}

TEST_P(Pictures, GreyedOut) {
  const QIcon pictureIcon = icon(GetParam());
  const QSize size = pictureSize(GetParam());
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const QPixmap normal = pictureIcon.pixmap(size, ratio);
    const QPixmap disabled = pictureIcon.pixmap(size, ratio, QIcon::Disabled);
    EXPECT_EQ(disabled.size(), normal.size());
    EXPECT_GT(inkCoverage(disabled.toImage()), 0.15);
  }
}

std::string nameOf(const ::testing::TestParamInfo<Picture>& info) {
  return testing::pictureName(info.param);
}

INSTANTIATE_TEST_SUITE_P(, Pictures, ::testing::ValuesIn(kAllPictures), nameOf);

TEST(PictureSet, NoTwoPicturesAlike) {
  for (auto a = std::begin(kAllPictures); a != std::end(kAllPictures); ++a) {
    for (auto b = std::next(a); b != std::end(kAllPictures); ++b) {
      if (pictureSize(*a) != pictureSize(*b)) continue;
      const QImage ia = icon(*a).pixmap(pictureSize(*a), 1.0).toImage();
      const QImage ib = icon(*b).pixmap(pictureSize(*b), 1.0).toImage();
      EXPECT_GT(inkDifference(ia, ib), 0.03)
          << testing::pictureName(*a) << " and " << testing::pictureName(*b) << " look alike";
    }
  }
}

TEST(PictureSet, SizesPerPlace) {
  // The tab pictures are 20 × 20; Toolbar2's buttons are 25 pixels wide and the
  // preview buttons 25 pixels high, so their pictures must leave room for a frame.
  for (const Picture p : {Picture::Gesangbuecher, Picture::Lieder, Picture::Infos, Picture::Hilfe,
                          Picture::NachNummer, Picture::Alphabetisch}) {
    EXPECT_EQ(pictureSize(p), QSize(20, 20)) << testing::pictureName(p);
  }
  for (const Picture p : {Picture::SoundNeu, Picture::SoundBearbeiten, Picture::SoundLoeschen}) {
    EXPECT_LE(pictureSize(p).width(), 20) << testing::pictureName(p);
  }
  for (const Picture p : {Picture::StartAlles, Picture::StartMelodie, Picture::Stop,
                          Picture::Speichern}) {
    EXPECT_LE(pictureSize(p).height(), 22) << testing::pictureName(p);
  }
}

}  // namespace
}  // namespace korvalin::pictures
