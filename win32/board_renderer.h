// Draws the whole board into the hidden buffer, as one tick does: the background, then every
// cell row by row from the top, a selected tile inverted (DSTINVERT) over its whole 36 x 54
// rectangle right after its picture, and each vanishing tile moved one frame on after it has
// been drawn.
#pragma once

#include <windows.h>

#include "board.h"
#include "layout.h"

namespace porune {

class PictureStrip;

inline COLORREF ToColorRef(Rgb c) {
  return RGB(c.r, c.g, c.b);
}

// `background` is a solid brush of the board green. Returns true when a vanishing cell was met.
bool DrawBoard(HDC back, HBRUSH background, const PictureStrip& strip,
               TCell (&board)[kColumns][kRows]);

}  // namespace porune
