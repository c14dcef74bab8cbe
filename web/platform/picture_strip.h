// A strip of equally sized pictures side by side in one of the page's picture slots, drawn one at
// a time through its transparency (the tiles' masks) onto the board's place of the client canvas,
// `at` device pixels from its top-left corner.
#pragma once

#include <cstdint>
#include <vector>

#include "board_drawing.h"
#include "page.h"
#include "strip_cover.h"

namespace porune {

class PictureStrip {
 public:
  void Assign(int slot, int count, int width, int height, int at) {
    if (slot != slot_ || width != width_ || height != height_) cover_ = {};
    slot_ = slot;
    count_ = count;
    width_ = width;
    height_ = height;
    at_ = at;
  }
  void Draw(int left, int top, int index) const {
    porune_board_picture(slot_, index * width_, 0, width_, height_, at_ + left, at_ + top);
  }
  // Only the part of picture `index` (placed at left, top) that lies within `part`.
  void DrawPart(int left, int top, int index, const PixelRect& part) const {
    porune_board_picture(slot_, index * width_ + part.left - left, part.top - top, part.Width(),
                         part.Height(), at_ + part.left, at_ + part.top);
  }
  // The same for a part whose rows Cover() tells are opaque, as it is or inverted.
  void DrawOpaque(int left, int top, int index, const PixelRect& part, bool inverted) const {
    porune_board_opaque(slot_, index * width_ + part.left - left, part.top - top, part.Width(),
                        part.Height(), at_ + part.left, at_ + part.top, inverted);
  }
  // How each row of each picture covers as the canvas draws it (Drawing::kBlended), once for each
  // strip assigned: as the art worker made it with the art, or else read from the pictures.
  const StripCover& Cover() const {
    if (cover_.Known() || slot_ < 0 || !porune_picture_ready(slot_)) return cover_;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(count_) * height_);
    if (porune_picture_cover(slot_, count_, rows.data())) {
      cover_ = StripCover(count_, height_, [&](int n, int y) {
        return static_cast<porune::Cover>(rows[static_cast<std::size_t>(n) * height_ + y]);
      });
      return cover_;
    }
    const int stripWidth = porune_picture_width(slot_);
    const int stripHeight = porune_picture_height(slot_);
    if (stripWidth < count_ * width_ || stripHeight < height_) return cover_;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(stripWidth) * stripHeight * 4);
    porune_picture_read(slot_, rgba.data());
    cover_ = StripCover::Of(count_, width_, height_, Drawing::kBlended, [&](int x, int y) {
      return rgba[(static_cast<std::size_t>(y) * stripWidth + x) * 4 + 3];
    });
    return cover_;
  }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int slot_ = -1;
  int count_ = 0;
  int width_ = 0;
  int height_ = 0;
  int at_ = 0;
  mutable StripCover cover_;
};

}  // namespace porune
