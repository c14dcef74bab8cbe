// The Windows picture strip's masks against its rows' cover where a picture has pixels of
// partial alpha, as art scaled to a density between its drawings has at its edges: an opaque row
// replaces whatever lies beneath, a clear one leaves it, whatever GDI's mask pair does between.
// A strip too small for one picture is refused before any GDI object is made.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "picture.h"
#include "picture_strip.h"

namespace porune {
namespace {

TEST(PictureStrip, CoverSaysWhatTheMaskedDrawDoesWithPartialAlpha) {
  const std::vector<std::vector<std::uint32_t>> alphas = {
      {255, 255, 255, 255}, {254, 200, 128, 255}, {127, 64, 1, 0},
      {0, 0, 0, 0},         {255, 127, 255, 255}, {0, 128, 0, 0},
  };
  const int width = 4, height = static_cast<int>(alphas.size());
  Pixels strip{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t colour = (40u * x + 10) << 16 | (30u * y + 20) << 8 | 90u;
      strip.argb.push_back(alphas[y][x] << 24 | colour);
    }
  }
  const PictureStrip s(strip, width, height);
  for (int y = 0; y < height; ++y) {
    bool replaces = true, leaves = true;
    for (std::uint32_t beneath : {0x010203u, 0xFAFAFAu}) {
      Picture canvas(width, height);
      GdiFlush();
      for (int i = 0; i < width * height; ++i)
        canvas.Bits()[i] = beneath;
      s.Draw(canvas.Canvas(), 0, 0, 0);
      for (int x = 0; x < width; ++x) {
        replaces = replaces && canvas.Pixel(x, y) == (strip.At(x, y) & 0xFFFFFFu);
        leaves = leaves && canvas.Pixel(x, y) == beneath;
      }
    }
    const Cover want = replaces ? Cover::kOpaque : leaves ? Cover::kClear : Cover::kMixed;
    EXPECT_EQ(s.Cover().Rows(0, y, y + 1), want) << "row " << y;
  }
  EXPECT_EQ(s.Cover().Rows(0, 1, 2), Cover::kOpaque);  // the scaled edge is drawn whole
  EXPECT_EQ(s.Cover().Rows(0, 2, 3), Cover::kClear);   // and below 128 not at all
}

TEST(PictureStrip, RefusesAStripThatHoldsNoWholePicture) {
  const Pixels strip{8, 4, std::vector<std::uint32_t>(32, 0xFF102030u)};
  struct Case {
    int width, height;
  };
  for (const Case c : {Case{0, 4}, Case{4, 0}, Case{9, 4}, Case{4, 5}}) {
    EXPECT_THROW(PictureStrip(strip, c.width, c.height), std::invalid_argument)
        << c.width << " x " << c.height;
  }
  const PictureStrip two(strip, 4, 4);  // the strip's whole width and height
  EXPECT_EQ(two.Count(), 2);
}

}  // namespace
}  // namespace porune
