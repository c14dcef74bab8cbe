// The board's pictures for a screen density, by one rule for every front end: each picture is the
// generator's drawing at that density as it is, or the drawing at the next larger scale an
// edition carries shrunk once, smoothly, to its size there, never a smaller drawing enlarged (up
// to the largest scale the edition carries). Each picture of a strip is scaled on its own so that
// no picture bleeds into the next. Plain C++.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "layout.h"
#include "smooth_scale.h"

namespace porune {

// Decoded pixels: 8-bit channels with straight alpha.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // 0xAARRGGBB, rows top-down without padding

  std::uint32_t At(int x, int y) const {
    return argb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)];
  }
};

// The scales the generator draws the board's pictures at, committed as "haipic.png",
// "haipic@2x.png", "haipic@3x.png" and so on. The desktop editions carry them up to 4x (a 4K
// screen at 300 to 400 %), the web edition up to 6x (a 4K screen at 200 % with the board filling
// it shows it near 5x).
inline constexpr std::array<int, 5> kDrawnScales = {1, 2, 3, 4, 6};
inline constexpr int kDesktopLargestScale = 4;
inline constexpr int kWebLargestScale = 6;

// The scale of the drawing that the art for `dpi` is made from, among the drawn scales up to
// `largest`: the 1x drawing at 96 dpi, and otherwise the smallest drawing of 2x or more that is at
// least as dense as `dpi` (so below 96 dpi the 2x drawing shrunk, whose strokes survive the
// shrinking better than the 1x ones), or the largest carried beyond it.
constexpr int ArtScaleForDpi(int dpi, int largest) {
  if (dpi == kBaseDpi) return 1;
  int chosen = 2;
  for (int scale : kDrawnScales) {
    if (scale < 2 || scale > largest) continue;
    chosen = scale;
    if (scale * kBaseDpi >= dpi) break;
  }
  return chosen;
}

// Whether the art for `dpi` is made from a drawing larger than the 1x one.
constexpr bool UsesLargeArt(int dpi) {
  return ArtScaleForDpi(dpi, kDesktopLargestScale) != 1;
}

// The name of the committed strip `stem` drawn at `scale`: "haipic.png", "haipic@3x.png".
inline std::string ArtFileName(const std::string& stem, int scale) {
  return scale == 1 ? stem + ".png" : stem + "@" + std::to_string(scale) + "x.png";
}

// Strip `decoded` (the drawings at the scale ArtScaleForDpi asks for) of `count` pictures of
// `logicalWidth` x `logicalHeight` logical pixels side by side, made for `dpi`: each picture is
// ScaleForDpi(logicalWidth, dpi) x ScaleForDpi(logicalHeight, dpi) pixels.
inline Pixels ArtForDpi(Pixels decoded, int count, int logicalWidth, int logicalHeight, int dpi) {
  const int width = ScaleForDpi(logicalWidth, dpi), height = ScaleForDpi(logicalHeight, dpi);
  const int fromWidth = count > 0 ? decoded.width / count : 0;
  if (fromWidth <= 0 || decoded.height <= 0 || width <= 0 || height <= 0)
    throw std::invalid_argument("ArtForDpi: no picture to scale");
  if (fromWidth == width && decoded.height == height) return decoded;
  Pixels scaled;
  scaled.width = width * count;
  scaled.height = height;
  scaled.argb.resize(static_cast<std::size_t>(scaled.width) * height);
  for (int n = 0; n < count; ++n) {
    const std::vector<std::uint32_t> one =
        ScaleSmooth(decoded.argb.data() + static_cast<std::ptrdiff_t>(n) * fromWidth, fromWidth,
                    decoded.height, decoded.width, width, height);
    for (int y = 0; y < height; ++y) {
      std::copy_n(one.begin() + static_cast<std::ptrdiff_t>(y) * width, width,
                  scaled.argb.begin() + static_cast<std::ptrdiff_t>(y) * scaled.width +
                      static_cast<std::ptrdiff_t>(n) * width);
    }
  }
  return scaled;
}

}  // namespace porune
