// A strip of equally sized pictures side by side in one of the page's picture slots, drawn one at
// a time through its transparency (the tiles' masks) into the board's buffer.
#pragma once

#include "board_drawing.h"
#include "page.h"

namespace porune {

class PictureStrip {
 public:
  void Assign(int slot, int width, int height) {
    slot_ = slot;
    width_ = width;
    height_ = height;
  }
  void Draw(int left, int top, int index) const {
    porune_back_picture(slot_, index * width_, width_, height_, left, top);
  }
  // Only the part of picture `index` (placed at left, top) that lies within `part`.
  void DrawPart(int left, int top, int index, const PixelRect& part) const {
    porune_back_picture_part(slot_, index * width_ + part.left - left, part.top - top, part.Width(),
                             part.Height(), part.left, part.top);
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int slot_ = -1;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace porune
