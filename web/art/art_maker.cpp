// The art for a screen density, made off the page's main thread: a small WebAssembly module
// without a runtime of its own, run by art_worker.js. It applies the shared ArtForDpi to a strip
// of RGBA pixels, so the pictures are exactly those of every other edition.
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "art.h"
#include "rgba.h"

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

__attribute__((export_name("porune_art_width"))) int porune_art_width() {
  return madeWidth;
}

__attribute__((export_name("porune_art_height"))) int porune_art_height() {
  return madeHeight;
}

}  // extern "C"
