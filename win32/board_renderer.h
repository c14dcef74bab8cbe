// Draws the whole board into the hidden buffer, as one tick does: the background, then every
// cell row by row from the top, a selected tile inverted (DSTINVERT) over its whole picture
// right after its picture, and each vanishing tile moved one frame on after it has been drawn.
// Everything is in the buffer's device pixels: at 96 dpi 648 x 376 with 36 x 54 pictures.
#pragma once

#include <windows.h>

#include "board.h"
#include "board_drawing.h"
#include "layout.h"

namespace porune {

class Picture;
class PictureStrip;

inline COLORREF ToColorRef(Rgb c) {
  return RGB(c.r, c.g, c.b);
}

// `back` is `width` x `height` pixels, `background` a solid brush of the board green, and `strip`
// holds pictures of places.tileWidth x places.tileHeight. Returns true when a vanishing cell was
// met.
bool DrawBoard(HDC back, int width, int height, HBRUSH background, const PictureStrip& strip,
               TCell (&board)[kColumns][kRows], const CellPlaces& places = kLogicalPlaces);

// Redraws only what changed in the changed cells' rectangles of a board drawn before (see
// DrawChangedCells), with the same pixels as a whole drawing; changes.shown tells what to hand
// on. Returns true when a vanishing cell was met.
bool DrawBoardChanges(Picture& back, HBRUSH background, const PictureStrip& strip,
                      TCell (&board)[kColumns][kRows], BoardChanges& changes,
                      const CellPlaces& places = kLogicalPlaces);

inline RECT ToRect(const PixelRect& r) {
  return RECT{r.left, r.top, r.right, r.bottom};
}

}  // namespace porune
