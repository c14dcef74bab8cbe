// Drawing a whole board of tiles touches no heap: every allocation of the process is counted.
#include <gtest/gtest.h>

#include "alloc_count.h"
#include "picture_strip.h"

namespace porune {
namespace {

TEST(PictureStripAllocation, DrawingABoardUsesNoHeap) {
  const PictureStrip tiles = PictureStrip::LoadTiles();
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    QImage back(648, 376, format);
    back.fill(qRgb(0, 80, 0));
    testing::AllocationCounter counter;
    for (int tick = 0; tick < 3; ++tick) {
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 18; ++x)
          tiles.Draw(back, x * 36 - 2, y * 46 + 1, (x + y * 18) % 46);
      }
    }
    EXPECT_EQ(counter.Count(), 0u) << "format " << format;
  }
}

}  // namespace
}  // namespace porune
