/*
 * Makes the strips for one density by scaling decoded drawings; a decode started early hands its
 * result over through a future, and kept drawings are reused while a density names the same ones.
 */
#include "board_art.h"

#include "art.h"
#include "layout.h"
#include "scaled_art.h"
#include "startup_marks.h"

namespace porune {

namespace {

// A frame strip is opaque throughout: its colours without their alpha.
std::shared_ptr<Picture> FramePicture(const Pixels& pixels) {
  auto picture = std::make_shared<Picture>(pixels.width, pixels.height);
  std::uint32_t* bits = picture->Bits();
  for (std::size_t i = 0; i < pixels.argb.size(); ++i)
    bits[i] = pixels.argb[i] & 0x00FFFFFFu;
  return picture;
}

}  // namespace

void BoardArt::DecodeAhead(int dpi) {
  aheadDpi_ = dpi;
  ahead_ = std::async(std::launch::async,
                      [names = ArtNamesForDpi(dpi)] { return LoadPngResources(names); });
}

std::vector<Pixels> BoardArt::Decoded(int dpi) {
  // get() waits, rethrows what the decoding threw and leaves the future invalid, so one
  // DecodeAhead() is collected once.
  if (ahead_.valid()) {
    decoded_ = ahead_.get();
    decodedDpi_ = aheadDpi_;
    PORUNE_STARTUP_MARK("pictures decoded (waited for)");
  }
  if (decoded_.empty() || ArtNamesForDpi(dpi) != ArtNamesForDpi(decodedDpi_)) {
    decoded_ = LoadPngResources(ArtNamesForDpi(dpi));
    decodedDpi_ = dpi;
  }
  return decoded_;
}

BoardArt::Strips BoardArt::Make(int dpi) {
  // A copy of the kept drawings, so that moving them out below leaves decoded_ whole for the next
  // density.
  std::vector<Pixels> art = Decoded(dpi);
  return {ArtForDpi(std::move(art[0]), kPictureCount, kCellWidth, kTileHeight, dpi),
          FramePicture(ArtForDpi(std::move(art[1]), 1, kClientWidth, kFrame, dpi)),
          FramePicture(ArtForDpi(std::move(art[2]), 1, kFrame, kBoardHeight, dpi))};
}

}  // namespace porune
