#include "board_renderer.h"

#include "game.h"
#include "picture_strip.h"

namespace porune {

bool DrawBoard(HDC back, HBRUSH background, const PictureStrip& strip,
               TCell (&board)[kColumns][kRows]) {
  const RECT all{0, 0, kBoardWidth, kBoardHeight};
  FillRect(back, &all, background);
  // The masks turn into colours through these two.
  SetTextColor(back, RGB(0, 0, 0));
  SetBkColor(back, RGB(255, 255, 255));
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
          PatBlt(back, px, py, kCellWidth, kTileHeight, DSTINVERT);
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
