// The board's built-in pictures for a screen density, by the same rule as the other edition: at
// 96 dpi the 1x art as it is, at 192 dpi the 2x art as it is, and at any other density the 2x art
// scaled once, smoothly, to its size there, each picture of a strip on its own so that no picture
// bleeds into the next.
#pragma once

#include <array>

#include "png_resource.h"

namespace porune {

// The built-in strips the art for `dpi` is made from: the tiles, the frame strip across and the
// frame strip down.
using ArtNames = std::array<const wchar_t*, 3>;
ArtNames ArtNamesForDpi(int dpi);

// Strip `decoded` (one of ArtNamesForDpi(dpi), decoded) of `count` pictures of `logicalWidth` x
// `logicalHeight` logical pixels side by side, made for `dpi`: each picture is
// ScaleForDpi(logicalWidth, dpi) x ScaleForDpi(logicalHeight, dpi) pixels.
Pixels ArtForDpi(Pixels decoded, int count, int logicalWidth, int logicalHeight, int dpi);

}  // namespace porune
