#include "board_art.h"

#include <algorithm>
#include <vector>

#include "art.h"
#include "layout.h"
#include "page.h"
#include "rgba.h"

namespace porune {

namespace {

// The picture slots of the page: three for each drawn scale (kDrawnScales' order), as fetched,
// and from kMadeArt on, three for each set of art kept, made from them for a density that needs
// no drawing as it is.
constexpr int kMadeArt = 3 * static_cast<int>(kDrawnScales.size());
constexpr const char* kStems[3] = {"haipic", "frame_h", "frame_v"};
// Each strip's pictures: how many, and their logical size.
struct StripShape {
  int count, width, height;
};
constexpr StripShape kStrips[3] = {
    {kPictureCount, kCellWidth, kTileHeight},
    {1, kClientWidth, kFrame},
    {1, kFrame, kBoardHeight},
};

// The first of the three slots of the drawings at `scale`.
int SlotOf(int scale) {
  int slot = 0;
  while (kDrawnScales[static_cast<std::size_t>(slot / 3)] != scale)
    slot += 3;
  return slot;
}

std::string FileOf(int scale, int strip) {
  return ArtFileName(kStems[strip], scale);
}

// The scale the drawings of the start are fetched at for `dpi`: 1x or 2x. A density that asks
// for a larger drawing starts with the 2x one, and fetches its own after the first board.
int FirstScaleFor(int dpi) {
  return std::min(ArtScaleForDpi(dpi, kWebLargestScale), 2);
}

// Whether the drawings at `scale` are in: decoded, or let go after the art worker took them.
bool StripsIn(int scale) {
  for (int i = 0; i < 3; ++i) {
    if (!porune_picture_known(SlotOf(scale) + i)) return false;
  }
  return true;
}

// The scale that the art for `dpi` is made from now: its own drawing's once that is in, the
// drawing of the start until then.
int ScaleNow(int dpi) {
  const int best = ArtScaleForDpi(dpi, kWebLargestScale);
  return best > 2 && !StripsIn(best) ? FirstScaleFor(dpi) : best;
}

// Whether fetched strip `strip` in `slot` is drawn at `dpi` as it is.
bool FitsAsFetched(int slot, int strip, int dpi) {
  const StripShape& shape = kStrips[strip];
  return porune_picture_width(slot) == ScaleForDpi(shape.width, dpi) * shape.count &&
         porune_picture_height(slot) == ScaleForDpi(shape.height, dpi);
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
  return FirstScaleFor(dpi) * kBaseDpi;
}

void BoardArt::Start(int dpi) {
  const int scale = FirstScaleFor(dpi), source = SlotOf(scale);
  for (int i = 0; i < 3; ++i)
    porune_picture_fetch(source + i, FileOf(scale, i).c_str());
  if (!MakesArtFor(dpi)) return;
  const int made = kMadeArt + 3 * MadeFor(dpi, scale);
  for (const int i : {1, 2, 0}) {
    const StripShape& shape = kStrips[i];
    porune_art_make(made + i, source + i, shape.count, shape.width, shape.height, dpi);
  }
}

bool BoardArt::Load(int dpi, std::string& failed) {
  const int scale = FirstScaleFor(dpi), source = SlotOf(scale);
  for (int i = 0; i < 3; ++i) {
    if (!porune_picture_load(source + i, FileOf(scale, i).c_str())) {
      failed = FileOf(scale, i);
      return false;
    }
  }
  return true;
}

int BoardArt::MadeFor(int dpi, int scale) {
  int pick = -1;
  for (int k = 0; k < kKeptDensities; ++k) {
    if (made_[k].dpi == dpi && made_[k].scale == scale) return k;
  }
  // Art not made before takes the set least recently shown, never the one on show.
  for (int k = 0; k < kKeptDensities; ++k) {
    if (onShow_ != 0 && made_[k].dpi == onShow_ && made_[k].scale == onShowScale_) continue;
    if (pick < 0 || made_[k].shown < made_[pick].shown) pick = k;
  }
  for (int i = 0; i < 3; ++i)
    porune_picture_drop(kMadeArt + 3 * pick + i);
  made_[pick] = {dpi, scale, 0};
  return pick;
}

bool BoardArt::Ready(int dpi, int (&slots)[3], bool ahead) {
  const int scale = ScaleNow(dpi), source = SlotOf(scale);
  // A strip let go after the art worker took it is decoded again where the page itself needs
  // its pixels: to draw it as it is, or to make art from it on the main thread.
  bool missing = false;
  const auto decoded = [&](int i) {
    if (porune_picture_ready(source + i)) return true;
    if (!ahead) porune_picture_fetch(source + i, FileOf(scale, i).c_str());
    missing = true;
    return false;
  };
  for (int i = 0; i < 3; ++i) {
    if (!porune_picture_known(source + i)) {
      if (ahead) return false;  // no bytes fetched before they are needed
      decoded(i);
    }
  }
  if (missing) return false;  // drawn as it was until the art arrives

  // Each strip as fetched where its size fits the density, made from it otherwise, away from
  // the page's main thread where the page can.
  bool making = false;
  for (int i = 0; i < 3; ++i) {
    const StripShape& shape = kStrips[i];
    slots[i] = source + i;
    if (FitsAsFetched(source + i, i, dpi)) {
      decoded(i);
      continue;
    }
    slots[i] = kMadeArt + 3 * MadeFor(dpi, scale) + i;
    if (porune_picture_ready(slots[i])) continue;
    if (porune_art_making(slots[i]) ||
        porune_art_make(slots[i], source + i, shape.count, shape.width, shape.height, dpi)) {
      making = true;
    } else if (ahead) {
      return false;  // not on the main thread before it is needed
    } else if (decoded(i)) {
      WritePicture(slots[i],
                   ArtForDpi(ReadPicture(source + i), shape.count, shape.width, shape.height, dpi));
    }
  }
  if (missing) return false;
  if (!making) scaleOf_ = scale;
  return !making;
}

void BoardArt::Shown(int dpi) {
  const int scale = scaleOf_;
  for (Made& made : made_) {
    if (made.dpi == dpi && made.scale == scale) made.shown = ++shows_;
  }
  onShow_ = dpi;
  onShowScale_ = scale;
  ++showings_;
  // No drawing is kept decoded that the board on show is not drawn with as it is: the art worker
  // makes art from their bytes, and the page decodes one again only to draw it as it is or to
  // make art itself.
  for (int slot = 0; slot < kMadeArt; ++slot) {
    if (porune_picture_ready(slot) &&
        !(slot / 3 == SlotOf(scale) / 3 && FitsAsFetched(slot, slot % 3, dpi)))
      porune_picture_release(slot);
  }
  const int best = ArtScaleForDpi(dpi, kWebLargestScale);
  porune_art_on_show(scale >= best);
  // Art made from a smaller drawing than its density asks for is on show: the density's own
  // drawing is fetched now, after the board it first drew, and sharpens the board once it is in.
  if (scale >= best) {
    // The art it replaces, made from a smaller drawing, is not wanted again: its memory goes.
    for (int k = 0; k < kKeptDensities; ++k) {
      if (made_[k].dpi != dpi || made_[k].scale == scale) continue;
      for (int i = 0; i < 3; ++i)
        porune_picture_drop(kMadeArt + 3 * k + i);
      made_[k] = {};
    }
  } else {
    for (int i = 0; i < 3; ++i) {
      if (!porune_picture_known(SlotOf(best) + i))
        porune_picture_fetch(SlotOf(best) + i, FileOf(best, i).c_str());
    }
  }
}

bool BoardArt::Sharper(int dpi) const {
  return onShow_ == dpi && ScaleNow(dpi) > onShowScale_;
}

}  // namespace porune
