#include "picture.h"

namespace porune {
namespace {

// A 32-bit top-down DIB section of `width` x `height`, its pixels at `bits`; null when it cannot
// be made.
HBITMAP Section(int width, int height, std::uint32_t*& bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* at = nullptr;
  HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &at, nullptr, 0);
  bits = static_cast<std::uint32_t*>(at);
  return section;
}

}  // namespace

Picture::Picture(int width, int height)
    : width_(width), height_(height), canvas_(Section(width, height, bits_)) {}

std::uint32_t Picture::Pixel(int x, int y) const {
  GdiFlush();
  return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x)] &
         0x00FFFFFFu;
}

}  // namespace porune
