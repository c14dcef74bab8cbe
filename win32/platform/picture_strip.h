// A strip of equally sized pictures with one-bit masks, drawn one picture at a time onto a device
// context: opaque pixels replace what is there, transparent ones leave it unchanged. A pixel is
// opaque or transparent by its alpha as a mask decides it (Drawing::kMasked, strip_cover.h), as
// in the other desktop edition, so both draw the same pixels. Built once; drawing is two raster
// operations (the mask with SRCAND, then the colours, black where transparent, with SRCPAINT) and
// allocates nothing. Where a picture's rows are opaque throughout, its pixels (or their inversion)
// are one plain copy.
#pragma once

#include <windows.h>

#include "art.h"
#include "bitmap_dc.h"
#include "picture.h"
#include "strip_cover.h"

namespace porune {

class PictureStrip {
 public:
  // Splits `strip` into pictures of `width` x `height` from left to right.
  PictureStrip(const Pixels& strip, int width, int height);

  int Count() const { return count_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Draws picture `index` with its top-left corner at (left, top). The target's text colour must
  // be black and its background colour white (a new device context's defaults): they turn the
  // one-bit mask into colours. An index outside 0..Count()-1 draws nothing.
  void Draw(HDC target, int left, int top, int index) const;
  // The same, drawing only the part of the picture that falls within `part` (in the target's
  // pixels, within the picture's rectangle at left, top).
  void DrawPart(HDC target, int left, int top, int index, const RECT& part) const;
  // Copies the part of picture `index` (placed at left, top) that lies within `part` and within
  // `target`, as it is or with its colours inverted, without its mask: for rows that Cover()
  // reports opaque. The pixels are copied directly, row by row: call GdiFlush() first when GDI
  // drew on the target just before.
  void CopyPart(Picture& target, int left, int top, int index, const RECT& part,
                bool inverted) const;
  // How each row of each picture covers what lies beneath it, by the same rule as the masks.
  const StripCover& Cover() const { return cover_; }

 private:
  int width_;
  int height_;
  int count_;
  Picture colors_;    // the whole strip, black where transparent
  Picture inverted_;  // colors_ with every opaque pixel's colour inverted
  StripCover cover_;
  BitmapDc mask_;  // one bit a pixel: 1 transparent, 0 opaque
};

}  // namespace porune
