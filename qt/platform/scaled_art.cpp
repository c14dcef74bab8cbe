/*
 * Loads a built-in strip and scales it for a device pixel ratio. ArtForRatio turns the ratio into
 * a density, chooses the 1x or 2x resource by it, and hands the pixels to ArtForDpi in a plain
 * Pixels buffer, so QImage appears only at the two ends.
 */
#include "scaled_art.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "art.h"
#include "layout.h"

namespace porune {

int DpiForRatio(qreal ratio) {
  return static_cast<int>(std::lround(kBaseDpi * ratio));
}

namespace {

Pixels Resource(const char* name, const char* suffix) {
  const QString path =
      QStringLiteral(":/assets/%1%2.png").arg(QLatin1String(name), QLatin1String(suffix));
  // Converting a null image gives a null image, so the one check below also catches a resource
  // that failed to load.
  const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
  if (image.isNull())
    throw std::runtime_error("the built-in picture " + path.toStdString() + " is missing");
  Pixels pixels{image.width(), image.height(), {}};
  pixels.argb.resize(static_cast<std::size_t>(image.width()) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(pixels.argb.data() + static_cast<std::size_t>(y) * image.width(),
                image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
  }
  return pixels;
}

}  // namespace

QImage ArtForRatio(const char* name, QSize picture, int count, qreal ratio) {
  const int dpi = DpiForRatio(ratio);
  Pixels art = ArtForDpi(Resource(name, UsesLargeArt(dpi) ? "@2x" : ""), count, picture.width(),
                         picture.height(), dpi);
  QImage image(art.width, art.height, QImage::Format_ARGB32);
  for (int y = 0; y < art.height; ++y) {
    std::memcpy(image.scanLine(y), art.argb.data() + static_cast<std::size_t>(y) * art.width,
                static_cast<std::size_t>(art.width) * 4);
  }
  // With this set, an image 72 pixels wide at ratio 2 takes up 36 logical pixels.
  image.setDevicePixelRatio(ratio);
  return image;
}

}  // namespace porune
