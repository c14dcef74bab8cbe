/*
 * Cuts a strip into pictures once, then draws them by copying runs of opaque pixels. The
 * constructor reduces the art to pixels that are fully opaque or 0, lists the opaque runs of each
 * row, and derives an inverted copy and a cover table. Row y of picture n has the number n *
 * height + y in pixels_, inverted_ and rowRuns_ alike. Draw goes through DrawPart, which clips and
 * follows the runs; CopyPart ignores them and copies a full rectangle, so its caller must choose
 * opaque rows through Cover().
 */
#include "picture_strip.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "layout.h"
#include "scaled_art.h"

namespace porune {

PictureStrip::PictureStrip(const QImage& strip, int width, int height)
    : width_(width), height_(height) {
  // The upper bound on the width is there because Run keeps columns and lengths as signed 16-bit
  // numbers.
  if (width <= 0 || height <= 0 || width > 32767 || strip.isNull() || strip.height() < height ||
      strip.width() < width) {
    throw std::invalid_argument("PictureStrip: the strip is smaller than one picture");
  }
  // Columns left over at the right end are ignored: a strip 100 wide cut at 36 gives 2 pictures.
  count_ = strip.width() / width;
  const QImage argb = strip.convertToFormat(QImage::Format_ARGB32);
  pixels_.resize(static_cast<std::size_t>(count_) * width * height);
  rowRuns_.reserve(static_cast<std::size_t>(count_) * height + 1);
  for (int n = 0; n < count_; ++n) {
    for (int y = 0; y < height; ++y) {
      const auto* src = reinterpret_cast<const QRgb*>(argb.constScanLine(y)) + n * width;
      std::uint32_t* dst = pixels_.data() + (static_cast<std::size_t>(n) * height + y) * width;
      // Pushed before the row's own runs, so a row owns the runs from its entry up to the next
      // row's entry. A fully transparent row has two equal entries and draws nothing.
      rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
      const auto covers = [src](int x) {
        return Covers(static_cast<std::uint8_t>(qAlpha(src[x])), Drawing::kMasked);
      };
      int x = 0;
      while (x < width) {
        if (!covers(x)) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < width && covers(x)) {
          // The alpha is forced to 0xFF so that opaque black, 0xFF000000, stays distinct from 0,
          // which means transparent.
          dst[x] = 0xFF000000u | (src[x] & 0x00FFFFFFu);
          ++x;
        }
        runs_.push_back(
            Run{static_cast<std::int16_t>(start), static_cast<std::int16_t>(x - start)});
      }
    }
  }
  // The end mark lets the last row of the last picture read rowRuns_[row + 1] like every other
  // row.
  rowRuns_.push_back(static_cast<std::uint32_t>(runs_.size()));
  inverted_.resize(pixels_.size());
  // Only the colour bits are flipped: opaque black 0xFF000000 becomes 0xFFFFFFFF, and transparent
  // pixels stay 0.
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    inverted_[i] = pixels_[i] == 0 ? 0 : pixels_[i] ^ 0x00FFFFFFu;
  const uchar* const bits = argb.constBits();
  const qsizetype stride = argb.bytesPerLine();
  cover_ = StripCover::Of(count_, width, height, Drawing::kMasked, [bits, stride](int x, int y) {
    return qAlpha(reinterpret_cast<const QRgb*>(bits + y * stride)[x]);
  });
}

PictureStrip PictureStrip::LoadTiles(qreal ratio) {
  const int dpi = DpiForRatio(ratio);
  // The size given here must match the size ArtForRatio gives each picture, so both use the
  // density of the same ratio; otherwise the strip would be cut at the wrong columns.
  return PictureStrip(ArtForRatio("haipic", QSize(kCellWidth, kTileHeight), kPictureCount, ratio),
                      ScaleForDpi(kCellWidth, dpi), ScaleForDpi(kTileHeight, dpi));
}

void PictureStrip::Draw(QImage& target, int left, int top, int index) const {
  DrawPart(target, left, top, index, target.rect());
}

void PictureStrip::DrawPart(QImage& target, int left, int top, int index, const QRect& part) const {
  if (index < 0 || index >= count_) return;
  const QRect clip = part & target.rect();
  const QImage::Format format = target.format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
      format != QImage::Format_ARGB32_Premultiplied) {
    // The picture's pixels as they are kept (opaque ones 0xFFrrggbb, transparent ones 0) are
    // already an ARGB32 picture: a painter draws it through its mask, pixel for pixel.
    const QImage picture(reinterpret_cast<const uchar*>(
                             pixels_.data() + static_cast<std::size_t>(index) * height_ * width_),
                         width_, height_, width_ * static_cast<qsizetype>(sizeof(std::uint32_t)),
                         QImage::Format_ARGB32);
    QPainter painter(&target);
    painter.setClipRect(clip);
    painter.drawImage(left, top, picture);
    return;
  }
  // The limits are in the picture's own rows and columns. QRect's bottom and right are inclusive,
  // hence the + 1: a picture 54 high at top -10 on a canvas 100 high draws rows 10 to 53.
  const int y0 = std::max(0, clip.top() - top);
  const int y1 = std::min(height_, clip.bottom() + 1 - top);
  const int xMin = std::max(0, clip.left() - left);
  const int xMax = std::min(width_, clip.right() + 1 - left);
  if (y0 >= y1 || xMin >= xMax) return;
  const bool clipped = xMin > 0 || xMax < width_;
  // One detach check for the whole picture, not one per row.
  uchar* const base = target.bits();
  const qsizetype stride = target.bytesPerLine();
  for (int y = y0; y < y1; ++y) {
    const std::size_t row = static_cast<std::size_t>(index) * height_ + y;
    const std::uint32_t* src = pixels_.data() + row * width_;
    // This stands for column 0 of the picture, even where that column lies left of the canvas; the
    // clipping of runs below keeps the writes inside.
    auto* dst = reinterpret_cast<std::uint32_t*>(base + (top + y) * stride) + left;
    for (std::uint32_t r = rowRuns_[row], end = rowRuns_[row + 1]; r < end; ++r) {
      int a = runs_[r].x;
      int b = a + runs_[r].len;
      // With xMin 5 and xMax 9, a run of 10 pixels from column 3 is cut to columns 5 to 8. A run
      // wholly outside ends up with a >= b and is skipped.
      if (clipped) {
        a = std::max(a, xMin);
        b = std::min(b, xMax);
        if (a >= b) continue;
      }
      std::memcpy(dst + a, src + a, sizeof(std::uint32_t) * (b - a));
    }
  }
}

void PictureStrip::CopyPart(QImage& target, int left, int top, int index, const QRect& part,
                            bool inverted) const {
  if (index < 0 || index >= count_) return;
  const std::uint32_t* const picture =
      (inverted ? inverted_ : pixels_).data() + static_cast<std::size_t>(index) * height_ * width_;
  uchar* const base = target.bits();
  const qsizetype stride = target.bytesPerLine();
  const int width = part.width();
  // Nothing is clipped here, so `part` must already lie within both picture and target. With the
  // picture at left 100 and `part` starting at 110, copying begins at column 10.
  const std::uint32_t* from =
      picture + static_cast<std::size_t>(part.top() - top) * width_ + (part.left() - left);
  uchar* to = base + part.top() * stride + part.left() * 4;
  const int rows = part.height();
  // A tile's rows at ratio 1, of a size known here, are copied inline: a call for each short row
  // costs about as much as its copy. Longer rows are worth the call.
  constexpr int kTileRow = kCellWidth;
  if (width == kTileRow) {
    for (int y = 0; y < rows; ++y, from += width_, to += stride)
      std::memcpy(to, from, kTileRow * 4);
  } else {
    for (int y = 0; y < rows; ++y, from += width_, to += stride)
      std::memcpy(to, from, static_cast<std::size_t>(width) * 4);
  }
}

}  // namespace porune
