// A canvas of plain 0xRRGGBB pixels that draws the board as every edition does, over a made-up
// strip of pictures of any size whose rows are opaque, clear and mixed: the toolkit-free ground on
// which the shared drawing is checked.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "board_drawing.h"
#include "layout.h"
#include "strip_cover.h"

namespace porune::testing {

inline constexpr std::uint32_t kGreenRgb =
    std::uint32_t{kBoardGreen.r} << 16 | std::uint32_t{kBoardGreen.g} << 8 | kBoardGreen.b;

// kPictureCount pictures of `width` x `height` pixels. A tile is opaque in its body, mixed at its
// rounded top row and along its narrower front edge, and clear in its last row; some tiles have a
// hole through their middle rows or clear rows at their top. The crumbling frames thin out, and
// the last one is clear throughout. Every pixel, clear ones included, has a colour of its own,
// so a picture put in the wrong place, or copied where it should show through its mask, shows.
class TestStrip {
 public:
  TestStrip(int width, int height) : width_(width), height_(height) {
    const auto size = static_cast<std::size_t>(kPictureCount) * static_cast<std::size_t>(width) *
                      static_cast<std::size_t>(height);
    opaque_.resize(size);
    colour_.resize(size);
    for (int n = 0; n < kPictureCount; ++n) {
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          const std::size_t at = Index(n, x, y);
          opaque_[at] = MaskOf(n, x, y);
          std::uint32_t c = static_cast<std::uint32_t>(n + 1) * 2654435761u ^
                            static_cast<std::uint32_t>(x) * 40503u ^
                            static_cast<std::uint32_t>(y) * 9973u * 31u;
          c = (c ^ (c >> 13)) & 0xFFFFFFu;
          if (c == kGreenRgb || c == (kGreenRgb ^ 0xFFFFFFu)) c ^= 0x010101u;
          colour_[at] = c;
        }
      }
    }
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Opaque(int n, int x, int y) const { return opaque_[Index(n, x, y)] != 0; }
  std::uint32_t Colour(int n, int x, int y) const { return colour_[Index(n, x, y)]; }
  // Row y of picture n from pixel x on: its mask (1 where opaque) and its colours.
  const std::uint8_t* MaskRow(int n, int x, int y) const { return &opaque_[Index(n, x, y)]; }
  const std::uint32_t* ColourRow(int n, int x, int y) const { return &colour_[Index(n, x, y)]; }

  // The cover of each row by the shared rule, the strip drawn through its one-bit mask as the
  // desktops draw it.
  StripCover Cover() const {
    return StripCover::Of(kPictureCount, width_, height_, Drawing::kMasked, [this](int x, int y) {
      return Opaque(x / width_, x % width_, y) ? 255 : 0;
    });
  }

 private:
  std::size_t Index(int n, int x, int y) const {
    return (static_cast<std::size_t>(n) * static_cast<std::size_t>(height_) +
            static_cast<std::size_t>(y)) *
               static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  bool MaskOf(int n, int x, int y) const {
    const int w = width_, h = height_;
    if (n == kLastVanishFrame) return false;
    if (n >= kFirstVanishFrame) {  // crumbling: one pixel in 2, 3, 4 kept
      return (x + 2 * y + n) % (n - kFirstVanishFrame + 2) == 0;
    }
    if (h > 1 && y == h - 1) return false;                         // the last row is clear
    if (y == 0 && w > 2 && (x == 0 || x == w - 1)) return false;   // rounded top corners
    if (y >= h - 1 - h / 16 && w > 1 && x == w - 1) return false;  // the narrower front edge
    if (n % 5 == 1 && y < h / 6) return false;                     // a shorter tile
    if (n % 3 == 2 && y >= h / 3 && y < h / 2 && x == w / 2) return false;  // a hole
    return true;
  }

  int width_, height_;
  std::vector<std::uint8_t> opaque_;
  std::vector<std::uint32_t> colour_;
};

// The board's picture: what each operation of the shared drawing leaves, clipped to the canvas.
// Pictures go through their masks, the inversion flips every colour bit.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height, const TestStrip& strip)
      : width_(width),
        height_(height),
        strip_(&strip),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

  void Picture(int left, int top, int index) {
    PicturePart(left, top, index, {left, top, left + strip_->Width(), top + strip_->Height()});
  }
  void PicturePart(int left, int top, int index, const PixelRect& part) {
    EachRow(Within(left, top, part), [&](std::uint32_t* row, int x, int y, int count) {
      const std::uint8_t* mask = strip_->MaskRow(index, x - left, y - top);
      const std::uint32_t* colour = strip_->ColourRow(index, x - left, y - top);
      for (int i = 0; i < count; ++i) {
        if (mask[i] != 0) row[i] = colour[i];
      }
    });
  }
  // Copies the part's pixels whatever the mask says, as the editions' copies do.
  void Opaque(int left, int top, int index, const PixelRect& part, bool inverted) {
    const std::uint32_t flip = inverted ? 0xFFFFFFu : 0;
    EachRow(Within(left, top, part), [&](std::uint32_t* row, int x, int y, int count) {
      const std::uint32_t* colour = strip_->ColourRow(index, x - left, y - top);
      for (int i = 0; i < count; ++i)
        row[i] = colour[i] ^ flip;
    });
  }
  void Fill(const PixelRect& area, bool inverted) {
    const std::uint32_t colour = inverted ? kGreenRgb ^ 0xFFFFFFu : kGreenRgb;
    EachRow(area,
            [&](std::uint32_t* row, int, int, int count) { std::fill_n(row, count, colour); });
  }
  void Invert(int left, int top, int width, int height) {
    EachRow({left, top, left + width, top + height}, [&](std::uint32_t* row, int, int, int count) {
      for (int i = 0; i < count; ++i)
        row[i] ^= 0xFFFFFFu;
    });
  }

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }
  // `part` within the picture placed at left, top.
  PixelRect Within(int left, int top, const PixelRect& part) const {
    return part.Intersect({left, top, left + strip_->Width(), top + strip_->Height()});
  }
  // `step`(row, x, y, count) for each row of `area` within the canvas: row points at pixel
  // (x, y), the first of `count`.
  template <class Step>
  void EachRow(const PixelRect& area, Step step) {
    const PixelRect clip = area.Intersect({0, 0, width_, height_});
    if (clip.Empty()) return;
    for (int y = clip.top; y < clip.bottom; ++y)
      step(&pixels_[Index(clip.left, y)], clip.left, y, clip.Width());
  }

  int width_, height_;
  const TestStrip* strip_;
  std::vector<std::uint32_t> pixels_;
};

// The board's size in device pixels at `dpi`.
inline int BoardWidthAt(int dpi) {
  return ScaleForDpi(kBoardWidth, dpi);
}
inline int BoardHeightAt(int dpi) {
  return ScaleForDpi(kBoardHeight, dpi);
}

// A whole drawing of `board` (a copy: drawing moves its vanishing tiles on) onto `canvas`.
inline void DrawWhole(const TCell (&board)[kColumns][kRows], const CellPlaces& places,
                      PixelCanvas& canvas) {
  TCell copy[kColumns][kRows];
  std::memcpy(copy, board, sizeof copy);
  canvas.Fill({0, 0, canvas.Width(), canvas.Height()}, false);
  DrawCells(copy, canvas, places);
}

// Where two canvases first differ, as "x,y", or "" when they are the same.
inline std::string FirstDifference(const PixelCanvas& shown, const PixelCanvas& expected) {
  if (shown.Width() != expected.Width() || shown.Height() != expected.Height())
    return "sizes differ";
  if (shown.Pixels() == expected.Pixels()) return "";
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x) {
      if (shown.At(x, y) != expected.At(x, y)) return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

// Every density the editions draw at: the desktop's steps from 96 to 384 dpi, the web's odd ones
// (a phone's ratio times the room's scale) and small ones, where a picture is a few pixels.
inline const std::vector<int>& DensitiesInUse() {
  static const std::vector<int> densities = {96,  120, 144, 168, 192, 216, 240, 288, 336, 384, 100,
                                             130, 235, 250, 368, 6,   10,  24,  50,  72,  110};
  return densities;
}

// Of those, 96 and 192 dpi and each density at which some place or picture size rounds, so that
// the board's proportions vary from cell to cell. At the others every place is its logical one
// times the same whole factor, as at 96 dpi, and the drawing meets nothing new there.
inline std::vector<int> DensitiesThatRound() {
  std::vector<int> densities;
  for (const int dpi : DensitiesInUse()) {
    const bool rounds = (kCellWidth * dpi) % kBaseDpi != 0 || (kCellPitch * dpi) % kBaseDpi != 0 ||
                        (kTileHeight * dpi) % kBaseDpi != 0;
    if (rounds || dpi == kBaseDpi || dpi == 2 * kBaseDpi) densities.push_back(dpi);
  }
  return densities;
}

}  // namespace porune::testing
