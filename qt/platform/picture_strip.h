// A strip of equally sized pictures with one-bit masks, drawn one picture at a time onto a canvas:
// opaque pixels replace the canvas, transparent ones leave it unchanged. Built once; drawing is a
// few memcpy calls per row and allocates nothing, so a whole board can be drawn at every tick.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "strip_cover.h"

namespace porune {

class PictureStrip {
 public:
  // Splits `strip` into pictures of `width` x `height` from left to right; a pixel is opaque or
  // transparent by its alpha as a mask decides it (Drawing::kMasked, strip_cover.h).
  PictureStrip(const QImage& strip, int width, int height);
  // The 46 tile pictures of the game for a screen of device pixel ratio `ratio`, from the built-in
  // 1x or 2x art (see scaled_art.h): 36 x 54 pictures at ratio 1, 72 x 108 at ratio 2.
  static PictureStrip LoadTiles(qreal ratio = 1);

  int Count() const { return count_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Draws picture `index` with its top-left corner at pixel (left, top) of `target`, clipped to it.
  // Fast path for 32-bit targets (RGB32, ARGB32, ARGB32_Premultiplied); other formats go through
  // QPainter. An index outside 0..Count()-1 draws nothing.
  void Draw(QImage& target, int left, int top, int index) const;
  // The same, drawing only the pixels that fall within `part` (in the target's pixels).
  void DrawPart(QImage& target, int left, int top, int index, const QRect& part) const;
  // Copies the part of picture `index` (placed at left, top) that lies within `part`, as it is or
  // inverted, without its mask: for rows that Cover() reports opaque. The target is a 32-bit
  // picture and `part` lies within it and within the picture.
  void CopyPart(QImage& target, int left, int top, int index, const QRect& part,
                bool inverted) const;
  // How each row of each picture covers what lies beneath it.
  const StripCover& Cover() const { return cover_; }

 private:
  struct Run {
    std::int16_t x;    // first opaque column of the run within the picture
    std::int16_t len;  // number of opaque pixels
  };
  int count_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;    // count_ pictures, each width_ x height_: 0xFFrrggbb
                                         // where opaque, 0 where transparent
  std::vector<Run> runs_;                // every opaque run, picture by picture, row by row
  std::vector<std::uint32_t> rowRuns_;   // index into runs_ of each picture row, plus one end mark
  std::vector<std::uint32_t> inverted_;  // pixels_ with every opaque pixel's colour inverted
  StripCover cover_;
};

}  // namespace porune
