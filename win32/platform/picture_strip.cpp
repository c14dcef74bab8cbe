#include "picture_strip.h"

#include <emmintrin.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

namespace porune {
namespace {

std::uint8_t Alpha(std::uint32_t argb) {
  return static_cast<std::uint8_t>(argb >> 24);
}

// One row of a part, four pixels at a time: a part's rows are short, and a call into the C
// library's memcpy for each would cost more than the copy.
void CopyRow(std::uint32_t* to, const std::uint32_t* from, int width) {
  // A width of 10 copies pixels 0-3 and 4-7 in blocks, then 8 and 9 singly. The unaligned load and
  // store allow any starting column.
  int x = 0;
  for (; x + 4 <= width; x += 4) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
  }
  for (; x < width; ++x)
    to[x] = from[x];
}

// How many pictures of `width` x `height` `strip` holds side by side; throws when not one.
int PicturesIn(const Pixels& strip, int width, int height) {
  if (width <= 0 || height <= 0 || strip.width < width || strip.height < height) {
    throw std::invalid_argument("PictureStrip: the strip is smaller than one picture");
  }
  return strip.width / width;
}

// The one-bit mask of the first `width` columns of `strip`: 1 where a pixel is transparent, as
// a mask decides it, 0 where it is opaque. Null when the bitmap cannot be made.
HBITMAP MaskOf(const Pixels& strip, int width, int height) {
  // Mask rows are padded to whole 16-bit words, as CreateBitmap expects.
  const int stride = (width + 15) / 16 * 2;
  std::vector<unsigned char> bits(static_cast<std::size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!Covers(Alpha(strip.At(x, y)), Drawing::kMasked)) {
        bits[static_cast<std::size_t>(y) * stride + x / 8] |=
            static_cast<unsigned char>(0x80u >> (x % 8));
      }
    }
  }
  return CreateBitmap(width, height, 1, 1, bits.data());
}

}  // namespace

PictureStrip::PictureStrip(const Pixels& strip, int width, int height)
    : width_(width),
      height_(height),
      count_(PicturesIn(strip, width, height)),
      colors_(count_ * width, height),
      inverted_(count_ * width, height),
      cover_(StripCover::Of(count_, width, height, Drawing::kMasked,
                            [&strip](int x, int y) { return Alpha(strip.At(x, y)); })),
      mask_(MaskOf(strip, count_ * width, height)) {
  const int stripWidth = count_ * width;
  std::uint32_t* colors = colors_.Bits();
  std::uint32_t* inverted = inverted_.Bits();
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < stripWidth; ++x) {
      const std::uint32_t pixel = strip.At(x, y);
      const std::size_t at = static_cast<std::size_t>(y) * stripWidth + x;
      const bool opaque = Covers(Alpha(pixel), Drawing::kMasked);
      colors[at] = opaque ? pixel & 0x00FFFFFFu : 0;
      inverted[at] = opaque ? colors[at] ^ 0x00FFFFFFu : 0;
    }
  }
}

void PictureStrip::Draw(HDC target, int left, int top, int index) const {
  if (index < 0 || index >= count_) return;
  const int sx = index * width_;
  BitBlt(target, left, top, width_, height_, mask_.Dc(), sx, 0, SRCAND);
  BitBlt(target, left, top, width_, height_, colors_.Canvas(), sx, 0, SRCPAINT);
}

void PictureStrip::DrawPart(HDC target, int left, int top, int index, const RECT& part) const {
  if (index < 0 || index >= count_) return;
  const int width = part.right - part.left;
  const int height = part.bottom - part.top;
  const int sx = index * width_ + part.left - left;
  const int sy = part.top - top;
  BitBlt(target, part.left, part.top, width, height, mask_.Dc(), sx, sy, SRCAND);
  BitBlt(target, part.left, part.top, width, height, colors_.Canvas(), sx, sy, SRCPAINT);
}

// Clear pixels overwrite the target with black. GDI drawing still queued for the target must be
// flushed before the call, because this bypasses GDI.
void PictureStrip::CopyPart(Picture& target, int left, int top, int index, const RECT& part,
                            bool inverted) const {
  if (index < 0 || index >= count_) return;
  // The area is cut to the part, the picture and the target, so the pointers below stay inside
  // both bitmaps.
  const int x0 = std::max({static_cast<int>(part.left), left, 0});
  const int x1 = std::min({static_cast<int>(part.right), left + width_, target.Width()});
  const int y0 = std::max({static_cast<int>(part.top), top, 0});
  const int y1 = std::min({static_cast<int>(part.bottom), top + height_, target.Height()});
  if (x0 >= x1 || y0 >= y1) return;
  const std::size_t stripWidth = static_cast<std::size_t>(count_) * width_;
  const std::uint32_t* from = (inverted ? inverted_ : colors_).Bits() +
                              static_cast<std::size_t>(y0 - top) * stripWidth +
                              static_cast<std::size_t>(index) * width_ + (x0 - left);
  std::uint32_t* to = target.Bits() + static_cast<std::size_t>(y0) * target.Width() + x0;
  const int width = x1 - x0;
  for (int y = y0; y < y1; ++y, from += stripWidth, to += target.Width())
    CopyRow(to, from, width);
}

}  // namespace porune
