// Pictures as the Qt-side tests compare them: drawn over the board's green, a whole drawing of a
// board by the renderer, and read as the shared picture measures read a picture (pixel (x, y) as
// 0xRRGGBB).
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstring>

#include "board_renderer.h"
#include "layout.h"
#include "picture_strip.h"

namespace porune::testing {

// `picture` drawn through its alpha over the board's green.
inline QImage OnBoardGreen(const QImage& picture) {
  QImage image(picture.size(), QImage::Format_RGB32);
  image.fill(QColor(kBoardGreen.r, kBoardGreen.g, kBoardGreen.b));
  QPainter painter(&image);
  painter.drawImage(0, 0, picture);
  return image;
}

// A whole drawing of `board` by the renderer (a copy: drawing moves its vanishing tiles on).
inline QImage WholeDrawing(const TCell (&board)[kColumns][kRows], const PictureStrip& strip,
                           const BoardGeometry& geometry) {
  TCell copy[kColumns][kRows];
  std::memcpy(copy, board, sizeof copy);
  QImage picture = MakeBoardPicture(geometry);
  QImage pixels(picture.bits(), picture.width(), picture.height(), picture.bytesPerLine(),
                picture.format());
  QPainter painter(&pixels);
  DrawBoard(pixels, painter, strip, copy, geometry);
  return picture;
}

inline auto Read(const QImage& image) {
  return
      [&image](int x, int y) { return static_cast<std::uint32_t>(image.pixel(x, y)) & 0xFFFFFFu; };
}

}  // namespace porune::testing
