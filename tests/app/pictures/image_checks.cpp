#include "image_checks.h"

#include <cstdlib>

namespace korvalin::pictures::testing {

namespace {

QImage argb(const QImage& image) { return image.convertToFormat(QImage::Format_ARGB32); }

// Premultiplied, so that the colour of a nearly transparent pixel counts as little as it shows.
QImage premultiplied(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

double inkCoverage(const QImage& image) {
  const QImage img = argb(image);
  long long inked = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) inked += qAlpha(img.pixel(x, y)) >= 64 ? 1 : 0;
  }
  return static_cast<double>(inked) / (static_cast<double>(img.width()) * img.height());
}

double inkDifference(const QImage& a, const QImage& b) {
  const QImage ia = premultiplied(a);
  const QImage ib = premultiplied(b);
  if (ia.size() != ib.size()) return 1.0;
  long long sum = 0;
  long long inked = 0;
  for (int y = 0; y < ia.height(); ++y) {
    for (int x = 0; x < ia.width(); ++x) {
      const QRgb pa = ia.pixel(x, y);
      const QRgb pb = ib.pixel(x, y);
      if (qAlpha(pa) < 64 && qAlpha(pb) < 64) continue;
      ++inked;
      sum += std::abs(qRed(pa) - qRed(pb)) + std::abs(qGreen(pa) - qGreen(pb)) +
             std::abs(qBlue(pa) - qBlue(pb)) + std::abs(qAlpha(pa) - qAlpha(pb));
    }
  }
  return inked == 0 ? 0.0 : static_cast<double>(sum) / (4.0 * 255.0 * static_cast<double>(inked));
}

QImage halved(const QPixmap& doubleSize) {
  const QImage img = argb(doubleSize.toImage());
  return img.scaled(img.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int topInkRow(const QImage& image) {
  const QImage img = argb(image);
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (qAlpha(img.pixel(x, y)) >= 128) return y;
    }
  }
  return -1;
}

}  // namespace korvalin::pictures::testing
