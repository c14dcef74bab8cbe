// Drawing a whole board of tiles touches no heap: every allocation of the process is counted.
#include <gtest/gtest.h>

#include "alloc_count.h"
#include "picture_strip.h"

namespace porune {
namespace {

TEST(PictureStripAllocation, DrawingABoardUsesNoHeap) {
  // The 1x pictures, the 2x ones, and the 2x ones scaled for a ratio between.
  for (qreal ratio : {1.0, 2.0, 1.5}) {
    const PictureStrip tiles = PictureStrip::LoadTiles(ratio);
    const int w = tiles.Width(), pitch = static_cast<int>(46 * ratio);
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      QImage back(18 * w, 7 * pitch + tiles.Height(), format);
      back.fill(qRgb(0, 80, 0));
      testing::AllocationCounter counter;
      for (int tick = 0; tick < 3; ++tick) {
        for (int y = 0; y < 8; ++y) {
          for (int x = 0; x < 18; ++x)
            tiles.Draw(back, x * w - 2, y * pitch + 1, (x + y * 18) % 46);
        }
      }
      EXPECT_EQ(counter.Count(), 0u) << "ratio " << ratio << " format " << format;
    }
  }
}

}  // namespace
}  // namespace porune
