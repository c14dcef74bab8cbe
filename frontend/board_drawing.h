// How a tick draws the board, written once for every front end: after the background, the cells
// row by row from the top and each row from the left; a tile's picture through its mask, for a
// selected tile then the inversion of its whole 36 x 54 rectangle, and for a vanishing tile its
// frame, after which it moves one frame on. The canvas operations are each front end's own.
#pragma once

#include "board.h"
#include "game.h"
#include "layout.h"

namespace porune {

// `canvas` offers Picture(left, top, index) and Invert(left, top, width, height). Returns true
// when a vanishing cell was met.
template <class Canvas>
bool DrawCells(TCell (&board)[kColumns][kRows], Canvas& canvas) {
  bool vanishing = false;
  for (std::int32_t y = 0; y < kRows; ++y) {
    for (std::int32_t x = 0; x < kColumns; ++x) {
      TCell& cell = board[x][y];
      const int px = x * kCellWidth;
      const int py = y * kCellPitch;
      switch (cell.State) {
        case tsPresent:
          canvas.Picture(px, py, cell.Kind);
          break;
        case tsSelected:
          canvas.Picture(px, py, cell.Kind);
          canvas.Invert(px, py, kCellWidth, kTileHeight);
          break;
        case tsVanishing:
          vanishing = true;
          canvas.Picture(px, py, cell.Kind);
          Game::AdvanceVanishing(cell);
          break;
        default:  // empty: the background shows
          break;
      }
    }
  }
  return vanishing;
}

// The board a picture was last drawn from. Drawing depends on nothing else, so a board that has
// not changed since would give the same picture again.
class DrawnBoard {
 public:
  // True when `board` differs from the one remembered (or none is yet); remembers `board`.
  bool Changed(const TCell (&board)[kColumns][kRows]) {
    bool changed = !remembered_;
    for (std::int32_t x = 0; x < kColumns; ++x) {
      for (std::int32_t y = 0; y < kRows; ++y) {
        TCell& last = last_[x][y];
        const TCell& now = board[x][y];
        if (last.Kind != now.Kind || last.State != now.State) {
          changed = true;
          last = now;
        }
      }
    }
    remembered_ = true;
    return changed;
  }

 private:
  TCell last_[kColumns][kRows] = {};
  bool remembered_ = false;
};

}  // namespace porune
