// The Windows renderer's whole drawing of a board, for the tests that hold a partial redraw to it.
#pragma once

#include <windows.h>

#include <cstring>

#include "board_drawing.h"
#include "board_renderer.h"
#include "picture.h"
#include "picture_strip.h"

namespace porune::testing {

// A whole drawing of `board` (a copy: drawing moves its vanishing tiles on) into `picture`, which
// has the board's size at `places`.
inline void DrawWhole(const TCell (&board)[kColumns][kRows], const PictureStrip& strip,
                      const CellPlaces& places, Picture& picture) {
  TCell copy[kColumns][kRows];
  std::memcpy(copy, board, sizeof copy);
  HBRUSH green = CreateSolidBrush(ToColorRef(kBoardGreen));
  DrawBoard(picture.Canvas(), picture.Width(), picture.Height(), green, strip, copy, places);
  DeleteObject(green);
  GdiFlush();
}

}  // namespace porune::testing
