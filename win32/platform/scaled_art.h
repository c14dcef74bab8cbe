// The built-in strips that the board's art for a screen density is made from; the rule that makes
// the art from them is every edition's own (art.h).
#pragma once

#include <array>

#include "art.h"

namespace porune {

// The built-in strips the art for `dpi` is made from (the drawing at ArtScaleForDpi's scale, up to
// 4x): the tiles, the frame strip across and the frame strip down.
using ArtNames = std::array<const wchar_t*, 3>;
ArtNames ArtNamesForDpi(int dpi);

}  // namespace porune
