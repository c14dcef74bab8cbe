#include "board_renderer.h"

#include <QPainter>

#include "game.h"
#include "picture_strip.h"

namespace porune {

QImage MakeBoardPicture() {
  return QImage(kBoardWidth, kBoardHeight, QImage::Format_RGB32);
}

bool DrawBoard(QImage& back, QPainter& painter, const PictureStrip& strip,
               TCell (&board)[kColumns][kRows]) {
  painter.fillRect(0, 0, kBoardWidth, kBoardHeight, ToQColor(kBoardGreen));
  bool vanishing = false;
  for (std::int32_t y = 0; y < kRows; ++y) {
    for (std::int32_t x = 0; x < kColumns; ++x) {
      TCell& cell = board[x][y];
      const int px = x * kCellWidth;
      const int py = y * kCellPitch;
      switch (cell.State) {
        case tsPresent:
          strip.Draw(back, px, py, cell.Kind);
          break;
        case tsSelected:
          strip.Draw(back, px, py, cell.Kind);
          painter.setCompositionMode(QPainter::RasterOp_NotDestination);
          painter.fillRect(px, py, kCellWidth, kTileHeight, Qt::black);
          painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
          break;
        case tsVanishing:
          vanishing = true;
          strip.Draw(back, px, py, cell.Kind);
          Game::AdvanceVanishing(cell);
          break;
        default:  // empty: the background shows
          break;
      }
    }
  }
  return vanishing;
}

}  // namespace porune
