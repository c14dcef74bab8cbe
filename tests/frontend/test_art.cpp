// Which drawing the board's art for a density is made from: the drawing at that density as it is,
// or a larger one shrunk, never a smaller one enlarged, up to the largest scale an edition carries.
#include <gtest/gtest.h>

#include <string>

#include "art.h"

namespace porune {
namespace {

TEST(ArtScale, DrawingForEachDensity) {
  struct Case {
    int dpi, largest, scale;
  };
  const Case cases[] = {
      {96, 4, 1},  {72, 4, 2},  {48, 6, 2},   {120, 4, 2}, {192, 4, 2}, {193, 4, 3}, {240, 4, 3},
      {288, 4, 3}, {289, 4, 4}, {360, 4, 4},  {384, 4, 4}, {480, 4, 4}, {385, 6, 6}, {432, 6, 6},
      {518, 6, 6}, {576, 6, 6}, {1104, 6, 6}, {288, 2, 2}, {345, 6, 4}, {260, 6, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ArtScaleForDpi(c.dpi, c.largest), c.scale) << c.dpi << " dpi up to " << c.largest;
  }
}

// Every density up to an edition's largest scale: each strip's pictures at that density fit in
// the drawing chosen (shrunk or as they are, never enlarged), and the next smaller drawing
// (from 2x up) would have had to be enlarged, so that no more pixels are decoded than needed.
TEST(ArtScale, NeverEnlargedAndNoLargerThanNeeded) {
  struct Shape {
    int width, height;
  };
  const Shape shapes[] = {{36, 54}, {712, 32}, {32, 376}};
  for (int largest : {kDesktopLargestScale, kWebLargestScale}) {
    for (int dpi = 6; dpi <= largest * kBaseDpi; ++dpi) {
      const int scale = ArtScaleForDpi(dpi, largest);
      SCOPED_TRACE(::testing::Message() << dpi << " dpi up to " << largest << ": " << scale << "x");
      bool smallerWouldEnlarge = false;
      int smaller = 0;
      for (int s : kDrawnScales) {
        if (s >= 2 && s < scale) smaller = s;
      }
      for (const Shape& shape : shapes) {
        EXPECT_LE(ScaleForDpi(shape.width, dpi), shape.width * scale);
        EXPECT_LE(ScaleForDpi(shape.height, dpi), shape.height * scale);
        smallerWouldEnlarge = smallerWouldEnlarge ||
                              ScaleForDpi(shape.width, dpi) > shape.width * smaller ||
                              ScaleForDpi(shape.height, dpi) > shape.height * smaller;
      }
      if (smaller != 0) {
        EXPECT_TRUE(smallerWouldEnlarge) << "the " << smaller << "x would do";
      }
    }
  }
}

TEST(ArtScale, FileNames) {
  EXPECT_EQ(ArtFileName("haipic", 1), "haipic.png");
  EXPECT_EQ(ArtFileName("haipic", 2), "haipic@2x.png");
  EXPECT_EQ(ArtFileName("frame_v", 6), "frame_v@6x.png");
}

// A strip of two pictures 2 x 1 logical pixels wide drawn at `scale`: each picture its own colour.
Pixels TwoPictures(int scale) {
  Pixels p;
  p.width = 4 * scale;
  p.height = scale;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x)
      p.argb.push_back(x < 2 * scale ? 0xFFFF0000u : 0xFF0000FFu);
  }
  return p;
}

TEST(ArtForDpi, ADrawnScaleAsItIsAndALargerOneShrunkPictureByPicture) {
  const Pixels three = TwoPictures(3);
  const Pixels same = ArtForDpi(three, 2, 2, 1, 3 * kBaseDpi);
  EXPECT_EQ(same.argb, three.argb);
  // 2.5x from the 3x drawing: 5 x 3 device pixels a picture (2.5 rounded up), the colours kept
  // apart.
  const Pixels shrunk = ArtForDpi(TwoPictures(3), 2, 2, 1, 240);
  ASSERT_EQ(shrunk.width, 10);
  ASSERT_EQ(shrunk.height, 3);
  for (int y = 0; y < shrunk.height; ++y) {
    for (int x = 0; x < shrunk.width; ++x)
      EXPECT_EQ(shrunk.At(x, y), x < 5 ? 0xFFFF0000u : 0xFF0000FFu) << x << "," << y;
  }
}

}  // namespace
}  // namespace porune
