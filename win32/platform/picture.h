// A picture in memory that GDI draws on and copies from: a 32-bit top-down DIB section, selected
// into a memory device context of its own for the picture's whole life. Its pixels can also be
// read directly (0x00RRGGBB, rows top-down without padding).
#pragma once

#include <windows.h>

#include <cstdint>

namespace porune {

class Picture {
 public:
  Picture(int width, int height);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  HDC Canvas() const { return dc_; }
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
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

}  // namespace porune
