// How the rows of a strip's pictures cover what lies beneath them: every pixel of a row replaces
// it, none does, or some do. A redrawn piece of the board whose topmost picture is opaque
// throughout it is that picture's pixels alone. The one rule for every edition. Plain C++.
#pragma once

#include <cstdint>
#include <vector>

namespace porune {

// Whether every pixel of some rows is opaque, none is, or some are.
enum class Cover : std::uint8_t { kClear, kOpaque, kMixed };

// How an edition puts a picture's pixels over what lies beneath, which decides what covers. The
// art's own pixels are opaque or clear; only art scaled to a density between its drawings has
// pixels of partial alpha, at the edges of its shapes, and the editions draw those differently:
// - kMasked (the desktops: Qt's run copies, GDI's SRCAND/SRCPAINT pair): through a one-bit mask
//   made from the alpha, so a pixel of alpha 128 or more replaces what is beneath and any other
//   leaves it.
// - kBlended (the web's 2D canvas): composed by alpha, so only a pixel of alpha 255 replaces what
//   is beneath and only one of 0 leaves it; any other blends with it, and a row holding one is
//   mixed, to be drawn over the layers beneath it.
// The web cannot take the desktops' rule (a row of alpha 200 would hide the layers beneath that its
// blend shows); the desktops could take the web's and draw the same pixels, only more of them
// layer by layer, so each keeps the rule of how it draws.
enum class Drawing : std::uint8_t { kMasked, kBlended };

// Whether a pixel of `alpha`, drawn so, replaces what lies beneath it.
constexpr bool Covers(std::uint8_t alpha, Drawing drawing) {
  return drawing == Drawing::kMasked ? alpha >= 128 : alpha == 255;
}
// Whether it leaves what lies beneath as it was.
constexpr bool Leaves(std::uint8_t alpha, Drawing drawing) {
  return drawing == Drawing::kMasked ? alpha < 128 : alpha == 0;
}

// How a row of `width` pixels drawn so covers; `alphaAt(x)` gives the alpha of pixel x.
template <class AlphaAt>
Cover RowCover(int width, Drawing drawing, AlphaAt alphaAt) {
  int covering = 0;
  int leaving = 0;
  for (int x = 0; x < width; ++x) {
    const auto alpha = static_cast<std::uint8_t>(alphaAt(x));
    if (Covers(alpha, drawing)) {
      ++covering;
    } else if (Leaves(alpha, drawing)) {
      ++leaving;
    } else {
      return Cover::kMixed;
    }
    if (covering != 0 && leaving != 0) return Cover::kMixed;
  }
  return leaving == 0 ? Cover::kOpaque : Cover::kClear;
}

// The cover of each row of each picture of a strip. An empty one (the default) knows no picture:
// every row is mixed, and each piece is drawn layer by layer.
class StripCover {
 public:
  StripCover() = default;
  // `rowCover(index, row)` gives the Cover of row `row` of picture `index`.
  template <class CoverOfRow>
  StripCover(int count, int height, CoverOfRow rowCover) : count_(count), height_(height) {
    const auto size = static_cast<std::size_t>(count) * static_cast<std::size_t>(height + 1);
    opaque_.resize(size);
    clear_.resize(size);
    for (int n = 0; n < count; ++n) {
      const std::size_t base = static_cast<std::size_t>(n) * static_cast<std::size_t>(height + 1);
      for (int y = 0; y < height; ++y) {
        const Cover c = rowCover(n, y);
        opaque_[base + y + 1] = opaque_[base + y] + (c == Cover::kOpaque ? 1 : 0);
        clear_[base + y + 1] = clear_[base + y] + (c == Cover::kClear ? 1 : 0);
      }
    }
  }

  // The cover of each row of `count` pictures `width` x `height` side by side, drawn so;
  // `alphaAt(x, y)` gives the alpha of pixel (x, y) of the whole strip.
  template <class AlphaAt>
  static StripCover Of(int count, int width, int height, Drawing drawing, AlphaAt alphaAt) {
    return StripCover(count, height, [&](int n, int y) {
      return RowCover(width, drawing, [&](int x) { return alphaAt(n * width + x, y); });
    });
  }

  // Whether it was built from a strip's pictures.
  bool Known() const { return count_ > 0; }

  // How rows from..to-1 of picture `index` cover, taken together.
  Cover Rows(int index, int from, int to) const {
    if (index < 0 || index >= count_ || from < 0 || to > height_ || from >= to)
      return Cover::kMixed;
    const std::size_t base =
        static_cast<std::size_t>(index) * static_cast<std::size_t>(height_ + 1);
    const int rows = to - from;
    if (opaque_[base + to] - opaque_[base + from] == rows) return Cover::kOpaque;
    if (clear_[base + to] - clear_[base + from] == rows) return Cover::kClear;
    return Cover::kMixed;
  }

 private:
  int count_ = 0;
  int height_ = 0;
  std::vector<std::uint16_t> opaque_;  // per picture: opaque rows above each row, and in all
  std::vector<std::uint16_t> clear_;   // the same for clear rows
};

}  // namespace porune
