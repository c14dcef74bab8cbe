#include "board_art.h"

#include <vector>

#include "art.h"
#include "layout.h"
#include "page.h"
#include "rgba.h"

namespace porune {

namespace {

// The picture slots of the page: the 1x and the 2x drawings as fetched, and from kMadeArt on,
// three for each density kept, the art made from them for a density that needs neither as it is.
constexpr int kSmallArt = 0, kLargeArt = 3, kMadeArt = 6;
constexpr const char* kArtFiles[2][3] = {
    {"haipic.png", "frame_h.png", "frame_v.png"},
    {"haipic@2x.png", "frame_h@2x.png", "frame_v@2x.png"},
};
// Each strip's pictures: how many, and their logical size.
struct StripShape {
  int count, width, height;
};
constexpr StripShape kStrips[3] = {
    {kPictureCount, kCellWidth, kTileHeight},
    {1, kClientWidth, kFrame},
    {1, kFrame, kBoardHeight},
};

int SourceFor(int dpi) {
  return UsesLargeArt(dpi) ? kLargeArt : kSmallArt;
}

const char* FileOf(int source, int strip) {
  return kArtFiles[source == kLargeArt][strip];
}

Pixels ReadPicture(int slot) {
  const int width = porune_picture_width(slot), height = porune_picture_height(slot);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  porune_picture_read(slot, rgba.data());
  return PixelsFromRgba(rgba.data(), width, height);
}

void WritePicture(int slot, const Pixels& pixels) {
  std::vector<std::uint8_t> rgba(pixels.argb.size() * 4);
  RgbaFromPixels(pixels, rgba.data());
  porune_picture_write(slot, rgba.data(), pixels.width, pixels.height);
}

}  // namespace

bool BoardArt::MakesArtFor(int dpi) {
  return dpi != FetchedDpiFor(dpi);
}

int BoardArt::FetchedDpiFor(int dpi) {
  return UsesLargeArt(dpi) ? 2 * kBaseDpi : kBaseDpi;
}

void BoardArt::Start(int dpi) {
  const int source = SourceFor(dpi);
  for (int i = 0; i < 3; ++i)
    porune_picture_fetch(source + i, FileOf(source, i));
  if (!MakesArtFor(dpi)) return;
  const int made = kMadeArt + 3 * MadeFor(dpi);
  for (const int i : {1, 2, 0}) {
    const StripShape& shape = kStrips[i];
    porune_art_make(made + i, source + i, shape.count, shape.width, shape.height, dpi);
  }
}

bool BoardArt::Load(int dpi, std::string& failed) {
  const int source = SourceFor(dpi);
  for (int i = 0; i < 3; ++i) {
    if (!porune_picture_load(source + i, FileOf(source, i))) {
      failed = FileOf(source, i);
      return false;
    }
  }
  return true;
}

int BoardArt::MadeFor(int dpi) {
  int pick = -1;
  for (int k = 0; k < kKeptDensities; ++k) {
    if (made_[k].dpi == dpi) return k;
  }
  // A density not seen before takes the set least recently shown, never the one on show.
  for (int k = 0; k < kKeptDensities; ++k) {
    if (onShow_ != 0 && made_[k].dpi == onShow_) continue;
    if (pick < 0 || made_[k].shown < made_[pick].shown) pick = k;
  }
  for (int i = 0; i < 3; ++i)
    porune_picture_drop(kMadeArt + 3 * pick + i);
  made_[pick] = {dpi, 0};
  return pick;
}

bool BoardArt::Ready(int dpi, int (&slots)[3], bool ahead) {
  const int source = SourceFor(dpi);
  bool missing = false;
  for (int i = 0; i < 3; ++i) {
    if (!porune_picture_ready(source + i)) {
      if (ahead) return false;  // no bytes fetched before they are needed
      porune_picture_fetch(source + i, FileOf(source, i));
      missing = true;
    }
  }
  if (missing) return false;  // drawn as it was until the art arrives

  // Each strip as fetched where its size fits the density, made from it otherwise, away from
  // the page's main thread where the page can.
  bool making = false;
  for (int i = 0; i < 3; ++i) {
    const StripShape& shape = kStrips[i];
    slots[i] = source + i;
    if (porune_picture_width(source + i) == ScaleForDpi(shape.width, dpi) * shape.count &&
        porune_picture_height(source + i) == ScaleForDpi(shape.height, dpi))
      continue;
    slots[i] = kMadeArt + 3 * MadeFor(dpi) + i;
    if (porune_picture_ready(slots[i])) continue;
    if (porune_art_making(slots[i]) ||
        porune_art_make(slots[i], source + i, shape.count, shape.width, shape.height, dpi)) {
      making = true;
    } else if (ahead) {
      return false;  // not on the main thread before it is needed
    } else {
      WritePicture(slots[i],
                   ArtForDpi(ReadPicture(source + i), shape.count, shape.width, shape.height, dpi));
    }
  }
  return !making;
}

void BoardArt::Shown(int dpi) {
  for (Made& made : made_) {
    if (made.dpi == dpi) made.shown = ++shows_;
  }
  onShow_ = dpi;
}

}  // namespace porune
