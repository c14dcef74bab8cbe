// What every edition shows alike, written once: the window's geometry, the board's pitch, the
// fixed colours, the tick, and the mapping of a press on the board to a cell. Plain C++; each
// front end turns these numbers into its own toolkit's calls.
#pragma once

#include <cstdint>

#include "board.h"

namespace porune {

// The main window's client area: four numbered strips framing the board.
inline constexpr int kClientWidth = 712;
inline constexpr int kClientHeight = 440;
inline constexpr int kFrame = 32;  // width of the numbered strips around the board

// Board geometry, in pixels from the board's top-left corner.
inline constexpr int kCellWidth = 36;   // horizontal pitch, and a tile picture's width
inline constexpr int kCellPitch = 46;   // vertical pitch
inline constexpr int kTileHeight = 54;  // a tile picture's height
inline constexpr int kBoardWidth = kColumns * kCellWidth;                    // 648
inline constexpr int kBoardHeight = (kRows - 1) * kCellPitch + kTileHeight;  // 376
static_assert(kFrame + kBoardWidth + kFrame == kClientWidth);
static_assert(kFrame + kBoardHeight + kFrame == kClientHeight);

inline constexpr int kTickMs = 30;

// Screens of other densities: `dpi` dots per inch, where kBaseDpi is one device pixel for each
// logical one and every measure above is in logical pixels.
inline constexpr int kBaseDpi = 96;

// `logical` (not negative) pixels in device pixels at `dpi`, rounded to the nearest, halves up.
constexpr int ScaleForDpi(int logical, int dpi) {
  return (logical * dpi + kBaseDpi / 2) / kBaseDpi;
}

// The logical pixel whose device pixels at `dpi` hold device pixel `device`: the largest L with
// ScaleForDpi(L, dpi) <= device, so that every device pixel of a cell's picture maps back into
// that cell however its edges were rounded. -1 for a negative `device`.
constexpr int LogicalForDpi(int device, int dpi) {
  if (device < 0) return -1;
  int logical = device * kBaseDpi / dpi;
  while (ScaleForDpi(logical + 1, dpi) <= device)
    ++logical;
  while (logical > 0 && ScaleForDpi(logical, dpi) > device)
    --logical;
  return logical;
}

struct Rgb {
  std::uint8_t r, g, b;
};
inline constexpr Rgb kBoardGreen{0, 80, 0};

// Maps a left press at board pixel (X, Y) to a cell. Returns false for a point off the board,
// which a front end may still see from a scaled desktop or a synthetic event.
constexpr bool PressToCell(int X, int Y, std::int32_t& x, std::int32_t& y) {
  if (X < 0 || X >= kBoardWidth || Y < 0 || Y >= kBoardHeight) return false;
  x = X / kCellWidth;
  y = Y / kCellPitch;
  if (y == kRows) y = kRows - 1;  // the lowest pixel rows show row 7's front edge
  return true;
}

}  // namespace porune
