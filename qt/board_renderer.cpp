#include "board_renderer.h"

#include <QPainter>

#include "board_drawing.h"
#include "picture_strip.h"

namespace porune {
namespace {

struct ImageCanvas {
  QImage& image;
  QPainter& painter;
  const PictureStrip& strip;
  void Picture(int left, int top, int index) { strip.Draw(image, left, top, index); }
  void Invert(int left, int top, int width, int height) {
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(left, top, width, height, Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
};

}  // namespace

QImage MakeBoardPicture() {
  return QImage(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
}

bool DrawBoard(QImage& back, QPainter& painter, const PictureStrip& strip,
               TCell (&board)[kColumns][kRows]) {
  painter.fillRect(0, 0, kBoardWidth, kBoardHeight, ToQColor(kBoardGreen));
  ImageCanvas canvas{back, painter, strip};
  return DrawCells(board, canvas);
}

}  // namespace porune
