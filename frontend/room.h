// How large the client area is drawn in the room a resizable window (a browser's viewport) gives
// it, and at which density: the largest size that fits, keeping its proportions, growing into a
// large window as it shrinks into a phone's. Plain C++; the web page's start-up script guesses
// the same density from these numbers, which the site's build writes into it.
#pragma once

#include <algorithm>
#include <cmath>

#include "layout.h"

namespace porune::room {

// The smallest drawn is a quarter of the desktop's: a room smaller than that (a page squeezed to a
// few pixels) shows what of it fits, and the game plays on at its size as soon as it has room.
inline constexpr double kSmallestScale = 0.25;
// The smallest density, reached only with the browser zoomed far out as well, still gives every
// strip and tile some device pixels.
inline constexpr int kSmallestDpi = 6;
// The largest keeps the canvas within what every browser can allocate.
inline constexpr int kLargestCanvas = 8192;  // device pixels across
inline constexpr int kLargestDpi = kBaseDpi * kLargestCanvas / kClientWidth;

// How many times its logical size the client area is shown at, in CSS pixels, in a room of
// `cssWidth` x `cssHeight`; 1 for a room not measured yet.
inline double ScaleForRoom(double cssWidth, double cssHeight) {
  if (!(cssWidth > 0 && cssHeight > 0)) return 1;
  return std::max(std::min(cssWidth / kClientWidth, cssHeight / kClientHeight), kSmallestScale);
}

// The density the client area is drawn at in that room at `devicePixelRatio`, rounded down so
// that the client area never overflows the room it was made for.
inline int DpiForRoom(double devicePixelRatio, double cssWidth, double cssHeight) {
  const double dpi =
      std::floor(kBaseDpi * devicePixelRatio * ScaleForRoom(cssWidth, cssHeight) + 1e-6);
  return static_cast<int>(std::clamp(dpi, double{kSmallestDpi}, double{kLargestDpi}));
}

// The density of the same room turned a quarter, where the device may turn: only a room too small
// for the client area is a phone's. 0 elsewhere.
inline int TurnedDpi(double devicePixelRatio, double cssWidth, double cssHeight) {
  if (cssWidth <= 0 || cssHeight <= 0 || cssWidth == cssHeight ||
      ScaleForRoom(cssWidth, cssHeight) >= 1)
    return 0;
  return DpiForRoom(devicePixelRatio, cssHeight, cssWidth);
}

// Whether a device held upright that shrinks the board this far is worth turning sideways.
inline bool WorthTurning(double cssWidth, double cssHeight) {
  return cssHeight > cssWidth && ScaleForRoom(cssWidth, cssHeight) < 0.75;
}

}  // namespace porune::room
