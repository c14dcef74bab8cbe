// The art for a screen density, made off the page's main thread: a small WebAssembly module
// without a runtime of its own, run by art_worker.js. It applies the shared ArtForDpi to a strip
// of RGBA pixels, so the pictures are exactly those of every other edition, puts the pictures
// together into the made strip, and makes what the page draws the tiles from besides: the strip
// inverted and how each of its rows covers.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "art.h"
#include "rgba.h"
#include "strip_cover.h"

namespace {

std::uint8_t* made = nullptr;
int madeWidth = 0, madeHeight = 0;

}  // namespace

extern "C" {

// Room for `bytes` bytes in the module's memory, for the caller to fill; porune_art_free() gives
// it back.
__attribute__((export_name("porune_art_alloc"))) std::uint8_t* porune_art_alloc(int bytes) {
  return static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(bytes)));
}

__attribute__((export_name("porune_art_free"))) void porune_art_free(std::uint8_t* bytes) {
  std::free(bytes);
}

// Makes picture `index` of the strip of `count` pictures of `logicalWidth` x `logicalHeight`
// logical pixels in the `width` x `height` RGBA pixels at `rgba`, for `dpi`: exactly that
// picture of ArtForDpi's strip (which scales each picture on its own). Returns its RGBA pixels,
// porune_art_width() x porune_art_height(), valid until the next call; null for sizes that hold
// no picture. One picture a call, so that the browser swaps in its optimised code for the scaler
// after the first few pictures instead of running a whole strip in its quickly made code.
__attribute__((export_name("porune_art_make"))) const std::uint8_t* porune_art_make(
    const std::uint8_t* rgba, int width, int height, int count, int index, int logicalWidth,
    int logicalHeight, int dpi) {
  using namespace porune;
  std::free(made);
  made = nullptr;
  madeWidth = madeHeight = 0;
  if (count <= 0 || width < count || height <= 0 || index < 0 || index >= count ||
      logicalWidth <= 0 || logicalHeight <= 0 || dpi <= 0 || ScaleForDpi(logicalWidth, dpi) <= 0 ||
      ScaleForDpi(logicalHeight, dpi) <= 0)
    return nullptr;
  const int from = width / count;
  Pixels one =
      PixelsFromRgba(rgba + static_cast<std::size_t>(index) * from * 4, from, height, width);
  const Pixels art = ArtForDpi(std::move(one), 1, logicalWidth, logicalHeight, dpi);
  made = static_cast<std::uint8_t*>(std::malloc(art.argb.size() * 4));
  if (made == nullptr) return nullptr;
  RgbaFromPixels(art, made);
  madeWidth = art.width;
  madeHeight = art.height;
  return made;
}

// Copies the picture the last porune_art_make() made into the RGBA strip at `strip`, `stripWidth`
// pixels wide and as tall as the picture, with its left edge at column `left`.
__attribute__((export_name("porune_art_place"))) void porune_art_place(std::uint8_t* strip,
                                                                       int stripWidth, int left) {
  if (made == nullptr || left < 0 || left + madeWidth > stripWidth) return;
  const std::size_t row = static_cast<std::size_t>(madeWidth) * 4;
  for (int y = 0; y < madeHeight; ++y) {
    std::memcpy(strip + (static_cast<std::size_t>(y) * stripWidth + left) * 4, made + y * row, row);
  }
}

// The `pixels` RGBA pixels at `rgba` with every colour inverted and alpha kept, into `out` (which
// may be `rgba` itself): the tiles' selected look where they are opaque.
__attribute__((export_name("porune_art_invert"))) void porune_art_invert(const std::uint8_t* rgba,
                                                                         int pixels,
                                                                         std::uint8_t* out) {
  for (std::size_t at = 0; at < static_cast<std::size_t>(pixels) * 4; at += 4) {
    out[at] = static_cast<std::uint8_t>(255 - rgba[at]);
    out[at + 1] = static_cast<std::uint8_t>(255 - rgba[at + 1]);
    out[at + 2] = static_cast<std::uint8_t>(255 - rgba[at + 2]);
    out[at + 3] = rgba[at + 3];
  }
}

// How each row of each of the `count` pictures side by side in the `width` x `height` RGBA
// pixels at `rgba` covers as the page's canvas draws them (porune::Drawing::kBlended), into `out`
// (count x height bytes, picture by picture, each a porune::Cover).
__attribute__((export_name("porune_art_cover"))) void porune_art_cover(const std::uint8_t* rgba,
                                                                       int width, int height,
                                                                       int count,
                                                                       std::uint8_t* out) {
  if (count <= 0) return;
  const int each = width / count;
  for (int n = 0; n < count; ++n) {
    for (int y = 0; y < height; ++y) {
      const std::uint8_t* row =
          rgba + (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(n) * each) * 4;
      const porune::Cover cover = porune::RowCover(each, porune::Drawing::kBlended,
                                                   [row](int x) { return row[x * 4 + 3]; });
      out[static_cast<std::size_t>(n) * height + y] = static_cast<std::uint8_t>(cover);
    }
  }
}

__attribute__((export_name("porune_art_width"))) int porune_art_width() {
  return madeWidth;
}

__attribute__((export_name("porune_art_height"))) int porune_art_height() {
  return madeHeight;
}

}  // extern "C"
