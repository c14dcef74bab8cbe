// The browser tests' reference for art made for a density: the shared ArtForDpi, as the Qt and
// Windows editions call it, over RGBA bytes, and the drawing it is made from, for Node.js.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "art.h"

extern "C" {

// The strip of `count` pictures in the `width` x `height` RGBA bytes at `rgba` made for `dpi`:
// malloc'ed RGBA bytes of outSize[0] x outSize[1] pixels.
EMSCRIPTEN_KEEPALIVE std::uint8_t* reference_art(const std::uint8_t* rgba, int width, int height,
                                                 int count, int logicalWidth, int logicalHeight,
                                                 int dpi, int* outSize) {
  porune::Pixels from;
  from.width = width;
  from.height = height;
  for (int i = 0; i < width * height; ++i) {
    const std::uint8_t* p = rgba + i * 4;
    from.argb.push_back(std::uint32_t{p[3]} << 24 | std::uint32_t{p[0]} << 16 |
                        std::uint32_t{p[1]} << 8 | p[2]);
  }
  const porune::Pixels art = porune::ArtForDpi(from, count, logicalWidth, logicalHeight, dpi);
  auto* out = static_cast<std::uint8_t*>(std::malloc(art.argb.size() * 4));
  for (std::size_t i = 0; i < art.argb.size(); ++i) {
    const std::uint32_t p = art.argb[i];
    out[i * 4] = static_cast<std::uint8_t>(p >> 16);
    out[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
    out[i * 4 + 2] = static_cast<std::uint8_t>(p);
    out[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
  }
  outSize[0] = art.width;
  outSize[1] = art.height;
  return out;
}

// The scale of the drawing that the art for `dpi` is made from in the browser.
EMSCRIPTEN_KEEPALIVE int reference_art_scale(int dpi) {
  return porune::ArtScaleForDpi(dpi, porune::kWebLargestScale);
}

}  // extern "C"
