// How a tick draws the board, written once for every front end: after the background, the cells
// row by row from the top and each row from the left; a tile's picture through its mask, for a
// selected tile then the inversion of its whole 36 x 54 rectangle, and for a vanishing tile its
// frame, after which it moves one frame on. The canvas operations are each front end's own.
#pragma once

#include "board.h"
#include "game.h"
#include "layout.h"

namespace porune {

// Where the cells' pictures go on a canvas, in that canvas's own pixels: where each column and row
// begins and a tile picture's size. A front end drawing at a device pixel ratio above 1 rounds
// each place to whole device pixels on its own, so the board keeps its proportions.
struct CellPlaces {
  int left[kColumns];
  int top[kRows];
  int tileWidth;
  int tileHeight;

  // The places at device pixel ratio 1: columns 36 apart, rows 46 apart, pictures 36 x 54.
  static constexpr CellPlaces Logical() {
    CellPlaces places{};
    for (std::int32_t x = 0; x < kColumns; ++x)
      places.left[x] = x * kCellWidth;
    for (std::int32_t y = 0; y < kRows; ++y)
      places.top[y] = y * kCellPitch;
    places.tileWidth = kCellWidth;
    places.tileHeight = kTileHeight;
    return places;
  }

  // The places at `dpi` dots per inch: each logical place and the picture's size scaled on its
  // own to whole device pixels (ScaleForDpi), so the board keeps its proportions. At kBaseDpi
  // they are Logical().
  static constexpr CellPlaces ForDpi(int dpi) {
    CellPlaces places{};
    for (std::int32_t x = 0; x < kColumns; ++x)
      places.left[x] = ScaleForDpi(x * kCellWidth, dpi);
    for (std::int32_t y = 0; y < kRows; ++y)
      places.top[y] = ScaleForDpi(y * kCellPitch, dpi);
    places.tileWidth = ScaleForDpi(kCellWidth, dpi);
    places.tileHeight = ScaleForDpi(kTileHeight, dpi);
    return places;
  }
};
inline constexpr CellPlaces kLogicalPlaces = CellPlaces::Logical();

// `canvas` offers Picture(left, top, index) and Invert(left, top, width, height). Returns true
// when a vanishing cell was met.
template <class Canvas>
bool DrawCells(TCell (&board)[kColumns][kRows], Canvas& canvas,
               const CellPlaces& places = kLogicalPlaces) {
  bool vanishing = false;
  for (std::int32_t y = 0; y < kRows; ++y) {
    for (std::int32_t x = 0; x < kColumns; ++x) {
      TCell& cell = board[x][y];
      const int px = places.left[x];
      const int py = places.top[y];
      switch (cell.State) {
        case tsPresent:
          canvas.Picture(px, py, cell.Kind);
          break;
        case tsSelected:
          canvas.Picture(px, py, cell.Kind);
          canvas.Invert(px, py, places.tileWidth, places.tileHeight);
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
  // True when `board` differs from the one remembered (or none is yet), or holds a vanishing
  // tile, which moves on at each drawing; remembers `board`.
  bool Changed(const TCell (&board)[kColumns][kRows]) {
    bool changed = !remembered_;
    for (std::int32_t x = 0; x < kColumns; ++x) {
      for (std::int32_t y = 0; y < kRows; ++y) {
        TCell& last = last_[x][y];
        const TCell& now = board[x][y];
        if (last.Kind != now.Kind || last.State != now.State || now.State == tsVanishing) {
          changed = true;
          last = now;
        }
      }
    }
    remembered_ = true;
    return changed;
  }
  // Forgets the board, so that the next Changed() answers true (a new picture must be drawn).
  void Forget() { remembered_ = false; }

 private:
  TCell last_[kColumns][kRows] = {};
  bool remembered_ = false;
};

}  // namespace porune
