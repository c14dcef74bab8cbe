// How a tick draws the board, written once for every front end: after the background, the cells
// row by row from the top and each row from the left; a tile's picture through its mask, for a
// selected tile then the inversion of its whole 36 x 54 rectangle, and for a vanishing tile its
// frame, after which it moves one frame on. The canvas operations are each front end's own.
// A tick that changes a few cells redraws only their rectangles, replaying that order clipped to
// each, so its pixels are those of a whole drawing; the front end hands on only those rectangles.
#pragma once

#include <algorithm>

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

// A rectangle of canvas pixels: columns left..right-1, rows top..bottom-1.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  PixelRect Intersect(const PixelRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  bool operator==(const PixelRect&) const = default;
};

// Where cell (x, y)'s picture lies: everything a change of that cell can alter.
constexpr PixelRect CellRect(const CellPlaces& places, std::int32_t x, std::int32_t y) {
  return {places.left[x], places.top[y], places.left[x] + places.tileWidth,
          places.top[y] + places.tileHeight};
}

// What a tick has to draw: the whole board, or the cells listed (none when nothing changed).
struct BoardChanges {
  // Above this many changed cells (a new deal, a board given up) one whole drawing costs less
  // than the cells' rectangles one by one.
  static constexpr int kMostCells = kCells / 2;

  bool whole = false;
  int count = 0;
  std::int8_t x[kCells] = {};
  std::int8_t y[kCells] = {};

  bool Any() const { return whole || count > 0; }
};

// Draws the listed cells' rectangles of a board drawn before, each as a whole drawing would leave
// it: the background, then every picture that reaches into it (and its inversion) in the whole
// drawing's order, clipped to the rectangle. Each vanishing cell then moves one frame on, once.
// `canvas` offers Fill(rect) of the background, PicturePart(left, top, index, part) drawing only
// the part (within the picture placed at left, top) of a picture, and Invert(left, top, width,
// height). Returns true when a vanishing cell was met.
template <class Canvas>
bool DrawChangedCells(TCell (&board)[kColumns][kRows], const BoardChanges& changes, Canvas& canvas,
                      const CellPlaces& places = kLogicalPlaces) {
  bool vanishing = false;
  for (int i = 0; i < changes.count; ++i) {
    const std::int32_t cx = changes.x[i];
    const std::int32_t cy = changes.y[i];
    const PixelRect area = CellRect(places, cx, cy);
    canvas.Fill(area);
    // A picture is less than two pitches tall and about one wide: only the neighbours reach in.
    for (std::int32_t y = std::max(0, cy - 1); y <= std::min(kRows - 1, cy + 1); ++y) {
      for (std::int32_t x = std::max(0, cx - 1); x <= std::min(kColumns - 1, cx + 1); ++x) {
        const TCell& cell = board[x][y];
        if (cell.State == tsEmpty) continue;
        const PixelRect part = CellRect(places, x, y).Intersect(area);
        if (part.Empty()) continue;
        canvas.PicturePart(places.left[x], places.top[y], cell.Kind, part);
        if (cell.State == tsSelected)
          canvas.Invert(part.left, part.top, part.Width(), part.Height());
      }
    }
  }
  // Every vanishing cell is a changed one: it moves on after all rectangles have shown it.
  for (int i = 0; i < changes.count; ++i) {
    TCell& cell = board[changes.x[i]][changes.y[i]];
    if (cell.State == tsVanishing) {
      vanishing = true;
      Game::AdvanceVanishing(cell);
    }
  }
  return vanishing;
}

// The board a picture was last drawn from. Drawing depends on nothing else, so a board that has
// not changed since would give the same picture again.
class DrawnBoard {
 public:
  // What must be drawn to show `board`: the whole board when none is remembered (the first
  // drawing, or one after Forget()) or when more than BoardChanges::kMostCells cells changed,
  // otherwise each cell whose kind or state changed and each vanishing cell. Remembers `board`.
  void Compare(const TCell (&board)[kColumns][kRows], BoardChanges& changes) {
    changes.whole = !remembered_;
    changes.count = 0;
    for (std::int32_t y = 0; y < kRows; ++y) {
      for (std::int32_t x = 0; x < kColumns; ++x) {
        TCell& last = last_[x][y];
        const TCell& now = board[x][y];
        if (last.Kind != now.Kind || last.State != now.State || now.State == tsVanishing) {
          changes.x[changes.count] = static_cast<std::int8_t>(x);
          changes.y[changes.count] = static_cast<std::int8_t>(y);
          ++changes.count;
          last = now;
        }
      }
    }
    if (changes.count > BoardChanges::kMostCells) changes.whole = true;
    if (changes.whole) changes.count = 0;
    remembered_ = true;
  }

  // True when `board` differs from the one remembered (or none is yet), or holds a vanishing
  // tile, which moves on at each drawing; remembers `board`.
  bool Changed(const TCell (&board)[kColumns][kRows]) {
    BoardChanges changes;
    Compare(board, changes);
    return changes.Any();
  }
  // Forgets the board, so that the next Compare() asks for the whole board (and Changed()
  // answers true): a new picture must be drawn.
  void Forget() { remembered_ = false; }

 private:
  TCell last_[kColumns][kRows] = {};
  bool remembered_ = false;
};

}  // namespace porune
