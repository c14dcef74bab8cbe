// A picture in memory that GDI draws on and copies from: a 32-bit top-down DIB section, selected
// into a memory device context of its own for the picture's whole life. Its pixels can also be
// read directly (0x00RRGGBB, rows top-down without padding).
#pragma once

#include <windows.h>

#include <cstdint>

#include "bitmap_dc.h"

namespace porune {

class Picture {
 public:
  Picture(int width, int height);

  HDC Canvas() const { return canvas_.Dc(); }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Direct access to the pixels; call GdiFlush() first when GDI drew on them just before.
  std::uint32_t* Bits() { return bits_; }
  const std::uint32_t* Bits() const { return bits_; }
  // One pixel's 0xRRGGBB, after finishing any GDI drawing still queued.
  std::uint32_t Pixel(int x, int y) const;

 private:
  int width_;
  int height_;
  std::uint32_t* bits_ = nullptr;  // set as the section is made, before canvas_
  BitmapDc canvas_;
};

}  // namespace porune
