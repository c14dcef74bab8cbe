// The board's pictures for a screen density: the tile strip and the frame strips across and down,
// made by the rule every edition shares (ArtForDpi) from the built-in drawings. The drawings
// decoded last are kept for the next density made from the same ones.
#pragma once

#include <future>
#include <memory>
#include <vector>

#include "picture.h"
#include "png_resource.h"

namespace porune {

class BoardArt {
 public:
  // Starts decoding the drawings `dpi` is made from on a thread of their own, while the window is
  // being built; the first Make() waits for them.
  void DecodeAhead(int dpi);

  struct Strips {
    Pixels tiles;                     // kPictureCount tile pictures side by side
    std::shared_ptr<Picture> across;  // the numbered strips above and below the board
    std::shared_ptr<Picture> down;    // ... and to its left and right
  };
  // The pictures for `dpi`. Throws what decoding a built-in drawing throws.
  Strips Make(int dpi);

 private:
  // The drawings `dpi` is made from, decoded now unless they are kept.
  std::vector<Pixels> Decoded(int dpi);

  std::future<std::vector<Pixels>> ahead_;
  int aheadDpi_ = 0;
  std::vector<Pixels> decoded_;  // as ArtNamesForDpi(decodedDpi_) names them
  int decodedDpi_ = 0;
};

}  // namespace porune
