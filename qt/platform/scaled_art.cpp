#include "scaled_art.h"

#include "art.h"

#include <QPainter>
#include <cmath>
#include <stdexcept>

namespace porune {

int DevicePixels(int logical, qreal ratio) {
  return static_cast<int>(std::lround(logical * ratio));
}

QSize DevicePixels(QSize logical, qreal ratio) {
  return QSize(DevicePixels(logical.width(), ratio), DevicePixels(logical.height(), ratio));
}

namespace {

QImage Resource(const char* name, int scale) {
  const QString path = QStringLiteral(":/assets/") + QString::fromStdString(ArtFileName(name, scale));
  QImage image(path);
  if (image.isNull())
    throw std::runtime_error("the built-in picture " + path.toStdString() + " is missing");
  image.setDevicePixelRatio(1);  // an "@2x" name sets 2; the ratio for the screen is set below
  return image;
}

}  // namespace

int ArtScaleForRatio(qreal ratio) {
  // The density rounded up, so that a ratio just above a drawn scale takes the next one.
  const int dpi = static_cast<int>(std::ceil(ratio * kBaseDpi - 1e-6));
  return ArtScaleForDpi(dpi, kDesktopLargestScale);
}

QImage ArtForRatio(const char* name, QSize picture, int count, qreal ratio) {
  const int scale = ArtScaleForRatio(ratio);
  QImage art = Resource(name, scale);
  if (ratio != scale) {
    // Premultiplied, so that the smoothing mixes no colour of a transparent pixel into its
    // neighbours.
    const QImage source = art.convertToFormat(
        art.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const QSize from = picture * scale, to = DevicePixels(picture, ratio);
    QImage scaled(to.width() * count, to.height(), source.format());
    scaled.fill(Qt::transparent);
    QPainter painter(&scaled);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int n = 0; n < count; ++n) {
      const QImage one = source.copy(n * from.width(), 0, from.width(), from.height());
      painter.drawImage(n * to.width(), 0,
                        one.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    painter.end();
    art = scaled;
  }
  art.setDevicePixelRatio(ratio);
  return art;
}

}  // namespace porune
