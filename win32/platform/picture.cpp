/*
 * Creates a bitmap whose pixels both GDI and the program can reach, and keeps it selected in its
 * own device context until destruction.
 */
#include "picture.h"

#include <new>

namespace porune {

Picture::Picture(int width, int height) : width_(width), height_(height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  dc_ = CreateCompatibleDC(nullptr);
  // The destructor does not run when a constructor throws, so whatever was made is freed here.
  if (bitmap_ == nullptr || dc_ == nullptr) {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    if (dc_ != nullptr) DeleteDC(dc_);
    throw std::bad_alloc();
  }
  bits_ = static_cast<std::uint32_t*>(bits);
  previous_ = SelectObject(dc_, bitmap_);
}

Picture::~Picture() {
  // A bitmap cannot be deleted while selected, so the previous one goes back first.
  SelectObject(dc_, previous_);
  DeleteDC(dc_);
  DeleteObject(bitmap_);
}

std::uint32_t Picture::Pixel(int x, int y) const {
  GdiFlush();
  return bits_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x)] &
         0x00FFFFFFu;
}

}  // namespace porune
