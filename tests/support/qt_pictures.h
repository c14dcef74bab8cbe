// Pictures as the Qt-side tests compare them: drawn over the board's green, and read as the shared
// picture measures read a picture (pixel (x, y) as 0xRRGGBB).
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdint>

#include "layout.h"

namespace porune::testing {

// `picture` drawn through its alpha over the board's green.
inline QImage OnBoardGreen(const QImage& picture) {
  QImage image(picture.size(), QImage::Format_RGB32);
  image.fill(QColor(kBoardGreen.r, kBoardGreen.g, kBoardGreen.b));
  QPainter painter(&image);
  painter.drawImage(0, 0, picture);
  return image;
}

inline auto Read(const QImage& image) {
  return
      [&image](int x, int y) { return static_cast<std::uint32_t>(image.pixel(x, y)) & 0xFFFFFFu; };
}

}  // namespace porune::testing
