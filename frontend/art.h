// The board's pictures for a screen density, by one rule for every front end: at 96 dpi the 1x
// art as it is, at 192 dpi the 2x art as it is, and at any other density the 2x art scaled once,
// smoothly, to its size there, each picture of a strip on its own so that no picture bleeds into
// the next. Plain C++.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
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

// Whether the art for `dpi` is made from the 2x drawings.
constexpr bool UsesLargeArt(int dpi) {
  return dpi != kBaseDpi;
}

// Strip `decoded` (the 1x or 2x drawings that UsesLargeArt(dpi) asks for) of `count` pictures of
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
