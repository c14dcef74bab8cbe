// Drawing a whole board of tiles touches no heap: every operator new in this program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "picture_strip.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace porune {
namespace {

TEST(PictureStripAllocation, DrawingABoardUsesNoHeap) {
  const PictureStrip tiles = PictureStrip::LoadTiles();
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    QImage back(648, 376, format);
    back.fill(qRgb(0, 80, 0));
    const long before = g_allocations.load();
    for (int tick = 0; tick < 3; ++tick) {
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 18; ++x)
          tiles.Draw(back, x * 36 - 2, y * 46 + 1, (x + y * 18) % 46);
      }
    }
    EXPECT_EQ(g_allocations.load() - before, 0) << "format " << format;
  }
}

}  // namespace
}  // namespace porune
