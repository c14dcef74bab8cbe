// The one row-cover rule: which rows of a picture cover what lies beneath them, for each way an
// edition draws partial alpha. Needs no toolkit.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "strip_cover.h"

namespace porune {
namespace {

TEST(StripCover, RowsCoverAsTheirDrawingPutsPartialAlpha) {
  struct Case {
    std::vector<std::uint8_t> alpha;
    Cover masked, blended;
  };
  const Case cases[] = {
      {{255, 255, 255}, Cover::kOpaque, Cover::kOpaque},
      {{0, 0, 0}, Cover::kClear, Cover::kClear},
      {{255, 0, 255}, Cover::kMixed, Cover::kMixed},
      // A scaled edge: the mask takes 128 and more whole and leaves the rest; the canvas blends
      // everything between 0 and 255.
      {{254, 200, 128}, Cover::kOpaque, Cover::kMixed},
      {{127, 1, 0}, Cover::kClear, Cover::kMixed},
      {{255, 255, 127}, Cover::kMixed, Cover::kMixed},
      {{0, 0, 128}, Cover::kMixed, Cover::kMixed},
      {{255, 254}, Cover::kOpaque, Cover::kMixed},
      {{1}, Cover::kClear, Cover::kMixed},
  };
  for (const Case& c : cases) {
    const auto at = [&c](int x) { return c.alpha[static_cast<std::size_t>(x)]; };
    const int width = static_cast<int>(c.alpha.size());
    SCOPED_TRACE(::testing::PrintToString(c.alpha));
    EXPECT_EQ(RowCover(width, Drawing::kMasked, at), c.masked);
    EXPECT_EQ(RowCover(width, Drawing::kBlended, at), c.blended);
  }
}

TEST(StripCover, AStripsRowsTakenTogetherPictureByPicture) {
  // Two 2 x 3 pictures side by side. The first: an opaque row, a clear one, a scaled edge of
  // 200 (opaque to a mask, mixed on the canvas). The second: clear, mixed, opaque.
  const std::uint8_t alpha[3][4] = {{255, 255, 0, 0}, {0, 0, 0, 255}, {200, 200, 255, 255}};
  const auto at = [&alpha](int x, int y) { return alpha[y][x]; };
  const StripCover masked = StripCover::Of(2, 2, 3, Drawing::kMasked, at);
  const StripCover blended = StripCover::Of(2, 2, 3, Drawing::kBlended, at);
  ASSERT_TRUE(masked.Known());
  EXPECT_EQ(masked.Rows(0, 0, 1), Cover::kOpaque);
  EXPECT_EQ(masked.Rows(0, 1, 2), Cover::kClear);
  EXPECT_EQ(masked.Rows(0, 2, 3), Cover::kOpaque);
  EXPECT_EQ(masked.Rows(0, 0, 2), Cover::kMixed);  // an opaque row and a clear one
  EXPECT_EQ(blended.Rows(0, 2, 3), Cover::kMixed);
  EXPECT_EQ(blended.Rows(0, 0, 1), Cover::kOpaque);
  EXPECT_EQ(masked.Rows(1, 0, 1), Cover::kClear);
  EXPECT_EQ(masked.Rows(1, 1, 2), Cover::kMixed);
  EXPECT_EQ(masked.Rows(1, 2, 3), Cover::kOpaque);
  // Rows outside the picture, or none, or a picture the strip does not hold: mixed, the safe
  // answer that draws layer by layer.
  EXPECT_EQ(masked.Rows(0, 2, 4), Cover::kMixed);
  EXPECT_EQ(masked.Rows(0, 1, 1), Cover::kMixed);
  EXPECT_EQ(masked.Rows(2, 0, 1), Cover::kMixed);
  EXPECT_FALSE(StripCover().Known());
}

}  // namespace
}  // namespace porune
