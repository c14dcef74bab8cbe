// Pictures as the page holds them (8-bit RGBA bytes, straight alpha) and as the shared art code
// takes them (Pixels, 0xAARRGGBB), converted both ways without loss.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "art.h"

namespace porune {

// `width` x `height` pixels at `rgba`, rows `stride` pixels apart (0: `width`).
inline Pixels PixelsFromRgba(const std::uint8_t* rgba, int width, int height, int stride = 0) {
  Pixels pixels;
  pixels.width = width;
  pixels.height = height;
  pixels.argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  const std::size_t rowBytes = static_cast<std::size_t>(stride > 0 ? stride : width) * 4;
  std::size_t i = 0;
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* p = rgba + static_cast<std::size_t>(y) * rowBytes;
    for (int x = 0; x < width; ++x, ++i, p += 4) {
      pixels.argb[i] =
          std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
  }
  return pixels;
}

inline void RgbaFromPixels(const Pixels& pixels, std::uint8_t* rgba) {
  for (std::size_t i = 0; i < pixels.argb.size(); ++i) {
    const std::uint32_t p = pixels.argb[i];
    rgba[i * 4] = static_cast<std::uint8_t>(p >> 16);
    rgba[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
    rgba[i * 4 + 2] = static_cast<std::uint8_t>(p);
    rgba[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
  }
}

}  // namespace porune
