// What an edition's window shows at a density above 96 dpi, as one table of cases that each
// edition's suite runs against its own window at the densities its registration sets: the board
// drawn from the art made for that density, with the inverted selection, and the frame strips. At
// a drawn scale's density (192, 288, 384 dpi) every pixel is that drawing exactly; at other
// densities each picture is close to the next larger drawing (frontend/art.h) scaled smoothly to
// its device size, and as sharp as it, by measures that reject the next smaller drawing blown up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "art.h"
#include "board_drawing.h"
#include "edition_cases.h"
#include "known_board.h"
#include "layout.h"
#include "picture_measures.h"
#include "played_game.h"
#include "smooth_scale.h"
#include "support.h"

namespace porune::testing {

// The decoded drawings a case compares with: the tiles at the scale the density's art is made from
// (DrawnScale), the tiles at the next smaller scale (SmallerScale), the frame strips at DrawnScale.
enum class Drawings { kTiles, kTilesSmaller, kFrameH, kFrameV };

// The scale of the drawing the desktop editions make the art for `dpi` from, whether `dpi` is
// that scale's own density, and the next smaller drawn scale (the drawn scales up to 4x follow one
// another).
inline int DrawnScale(int dpi) {
  return ArtScaleForDpi(dpi, kDesktopLargestScale);
}
inline bool AtDrawnScale(int dpi) {
  return DrawnScale(dpi) * kBaseDpi == dpi;
}
inline int SmallerScale(int dpi) {
  return DrawnScale(dpi) - 1;
}

// A picture of 0xRRGGBB pixels, as the measures read it.
struct Rgb32 {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t operator()(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)];
  }
};

// `width` x `height` pixels read through `pixel`(x, y).
template <class Pixel>
Rgb32 ReadRgb32(int width, int height, const Pixel& pixel) {
  Rgb32 picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.rgb.push_back(pixel(x, y) & 0xFFFFFFu);
  }
  return picture;
}

// What the window shows at one moment, as the screen has it where the edition can read the
// screen: its client size, the board, and the frame strips Image1 to Image4 (top, left, bottom,
// right).
struct ScaledView {
  int clientWidth = 0, clientHeight = 0;
  Rgb32 board;
  Rgb32 frames[4];
};

// What a case asks of an edition's window, shown at Dpi(), its tick held still.
class ScaledEdition : public EditionWindow {
 public:
  virtual int Dpi() = 0;
  virtual Pixels Decoded(Drawings which) = 0;
  virtual ScaledView Capture() = 0;
  // A whole drawing of `board` by the edition's renderer at Dpi().
  virtual Rgb32 DrawnWhole(const TCell (&board)[kColumns][kRows]) = 0;
};

namespace scaled_board_cases {

inline constexpr std::uint32_t kGreen =
    std::uint32_t{kBoardGreen.r} << 16 | std::uint32_t{kBoardGreen.g} << 8 | kBoardGreen.b;

inline std::uint32_t OverGreen(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const std::uint32_t c = (argb >> shift) & 0xFF, g = (kGreen >> shift) & 0xFF;
    out |= ((c * a + g * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

// A pixel of a drawing through its one-bit mask over the green.
inline std::uint32_t MaskedOnGreen(std::uint32_t argb) {
  return (argb >> 24) >= 128 ? (argb & 0xFFFFFFu) : kGreen;
}

// Picture `n` of `count` in `strip`, scaled smoothly to `width` x `height` (or as it is at that
// size already) and drawn over the green with its alpha.
inline Rgb32 SmoothOnGreen(const Pixels& strip, int count, int n, int width, int height) {
  const int from = strip.width / count;
  std::vector<std::uint32_t> argb =
      ScaleSmooth(strip.argb.data() + static_cast<std::ptrdiff_t>(n) * from, from, strip.height,
                  strip.width, width, height);
  Rgb32 picture{width, height, {}};
  for (std::uint32_t p : argb)
    picture.rgb.push_back(OverGreen(p));
  return picture;
}

// Picture `n` of `count` in `strip` enlarged by repeating pixels to `width` x `height`, through
// its mask over the green.
inline Rgb32 BlockyOnGreen(const Pixels& strip, int count, int n, int width, int height) {
  const int from = strip.width / count;
  Rgb32 picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.rgb.push_back(
          MaskedOnGreen(strip.At(n * from + x * from / width, y * strip.height / height)));
  }
  return picture;
}

// Picture `n` of `count` in `strip` at its own size, through its mask over the green.
inline Rgb32 MaskedPicture(const Pixels& strip, int count, int n) {
  const int width = strip.width / count;
  Rgb32 picture{width, strip.height, {}};
  for (int y = 0; y < strip.height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.rgb.push_back(MaskedOnGreen(strip.At(n * width + x, y)));
  }
  return picture;
}

// The first pixel of `area` of `shown` unlike `expected` read from its own corner, as "x,y".
template <class Shown>
std::string FirstDifference(const Shown& shown, Area area, const Rgb32& expected) {
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      if (shown(area.left + x, area.top + y) != expected(x, y))
        return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

inline void BoardIsDrawnFromTheArtForTheDensity(ScaledEdition& e) {
  const int dpi = e.Dpi();
  const CellPlaces places = CellPlaces::ForDpi(dpi);
  Game& game = e.Playing();
  SetBoard(game, kKnownBoard);
  game.Board[9][4].State = tsEmpty;
  Select(game, kKnownSelX, kKnownSelY);
  e.Tick();
  const ScaledView view = e.Capture();
  ASSERT_EQ(view.clientWidth, ScaleForDpi(kClientWidth, dpi));
  ASSERT_EQ(view.clientHeight, ScaleForDpi(kClientHeight, dpi));
  const Rgb32& shown = view.board;
  ASSERT_EQ(shown.width, ScaleForDpi(kBoardWidth, dpi));
  ASSERT_EQ(shown.height, ScaleForDpi(kBoardHeight, dpi));
  const Pixels tiles = e.Decoded(Drawings::kTiles);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      if (game.Board[x][y].State == tsEmpty) continue;
      SCOPED_TRACE(::testing::Message() << "cell " << x << "," << y);
      const std::uint32_t invert = x == kKnownSelX && y == kKnownSelY ? 0xFFFFFFu : 0;
      const int kind = game.Board[x][y].Kind;
      // The rows that no later row covers.
      const bool covered = y + 1 < kRows && game.Board[x][y + 1].State != tsEmpty;
      const Area cell{places.left[x], places.top[y], places.tileWidth,
                      covered ? places.top[y + 1] - places.top[y] : places.tileHeight};
      Rgb32 expected = AtDrawnScale(dpi) ? MaskedPicture(tiles, kPictureCount, kind)
                                         : SmoothOnGreen(tiles, kPictureCount, kind, cell.width,
                                                         places.tileHeight);
      for (std::uint32_t& p : expected.rgb)
        p ^= invert;
      if (AtDrawnScale(dpi)) {
        EXPECT_EQ(FirstDifference(shown, cell, expected), "") << "first differing pixel";
      } else {
        // The last pixel row of a picture is where its one-bit mask meets the green; leave it out.
        Area inner = cell;
        inner.height -= 1;
        EXPECT_LT(MeanDifference(shown, inner, expected), kMaxMeanDifference);
        const double sharpness =
            EdgeEnergy(shown, inner) / EdgeEnergy(expected, Area{0, 0, inner.width, inner.height});
        EXPECT_GT(sharpness, kMinSharpness);
        EXPECT_LT(sharpness, kMaxSharpness);
      }
    }
  }
  // The selection: its whole rectangle inverted, down to the green under its last row, which
  // shows inverted as red 255, green 175, blue 255; the green below is the board's again.
  const int middle = places.left[kKnownSelX] + places.tileWidth / 2;
  const int last = places.top[kKnownSelY] + places.tileHeight - 1;
  EXPECT_EQ(shown(middle, last), kGreen ^ 0xFFFFFFu);
  EXPECT_EQ(shown(middle, last + 1), kGreen) << "the inversion ends with the tile";
}

// Tick by tick over a played game, the board as it reaches the screen, onto which each tick
// presents only what it drew anew, is what a whole drawing of the same board at this density
// gives, pixel for pixel: the edition's own drawing of pieces, at its strip's size there.
inline void PlayedGameShowsWhatAWholeDrawingWould(ScaledEdition& e) {
  Game& game = e.Playing();
  SetBoard(game, kPlayedBoard);
  for (const PlayStep& step : PlayedGame()) {
    SCOPED_TRACE(step.what);
    step.Play(game);
    TCell before[kColumns][kRows];
    std::memcpy(before, game.Board, sizeof before);
    e.Tick();
    const Rgb32 expected = e.DrawnWhole(before);
    const Rgb32 shown = e.Capture().board;
    ASSERT_EQ(shown.width, expected.width);
    ASSERT_EQ(shown.height, expected.height);
    EXPECT_EQ(FirstDifference(shown, Area{0, 0, shown.width, shown.height}, expected), "");
  }
}

// The measures above tell a cell drawn from the next smaller drawing apart: blown up by repeating
// pixels, or enlarged smoothly, it is not the art at this density.
inline void MeasuresRejectTheSmallerArtBlownUp(ScaledEdition& e) {
  const int dpi = e.Dpi();
  const CellPlaces places = CellPlaces::ForDpi(dpi);
  const Pixels tiles = e.Decoded(Drawings::kTiles);
  const Pixels smaller = e.Decoded(Drawings::kTilesSmaller);
  const int width = places.tileWidth, height = places.tileHeight;
  const Area inner{0, 0, width, height - 1};
  int rejected = 0, tried = 0;
  for (int kind = 0; kind < kTileKinds; ++kind) {
    if (kind == 31) continue;  // a plain face looks the same at any scale
    const Rgb32 reference = SmoothOnGreen(tiles, kPictureCount, kind, width, height);
    for (const Rgb32& blown : {BlockyOnGreen(smaller, kPictureCount, kind, width, height),
                               SmoothOnGreen(smaller, kPictureCount, kind, width, height)}) {
      const double sharpness = EdgeEnergy(blown, inner) / EdgeEnergy(reference, inner);
      // At a drawn scale's density the board is held to that drawing exactly (as checked
      // above), elsewhere to the measures.
      const bool passes = AtDrawnScale(dpi)
                              ? FirstDifference(blown, inner, reference).empty()
                              : CloseAndAsSharp(MeanDifference(blown, inner, reference), sharpness);
      rejected += !passes;
      ++tried;
    }
  }
  EXPECT_EQ(rejected, tried);
}

inline void FrameStripsAreTheArtForTheDensity(ScaledEdition& e) {
  const int dpi = e.Dpi();
  e.Tick();
  const ScaledView view = e.Capture();
  const Pixels h = e.Decoded(Drawings::kFrameH), v = e.Decoded(Drawings::kFrameV);
  const struct {
    int n;
    const Pixels& art;
    int width, height;
  } strips[] = {{1, h, kClientWidth, kFrame},
                {2, v, kFrame, kBoardHeight},
                {3, h, kClientWidth, kFrame},
                {4, v, kFrame, kBoardHeight}};
  for (const auto& strip : strips) {
    SCOPED_TRACE(::testing::Message() << "Image" << strip.n);
    const Area all{0, 0, ScaleForDpi(strip.width, dpi), ScaleForDpi(strip.height, dpi)};
    const Rgb32& pixel = view.frames[strip.n - 1];
    ASSERT_EQ(pixel.width, all.width);
    ASSERT_EQ(pixel.height, all.height);
    const Rgb32 expected = AtDrawnScale(dpi)
                               ? MaskedPicture(strip.art, 1, 0)
                               : SmoothOnGreen(strip.art, 1, 0, all.width, all.height);
    if (AtDrawnScale(dpi)) {
      EXPECT_EQ(MeanDifference(pixel, all, expected), 0);
    } else {
      EXPECT_LT(MeanDifference(pixel, all, expected), kMaxMeanDifference);
    }
  }
}

}  // namespace scaled_board_cases

using ScaledBoardCase = EditionCase<ScaledEdition>;

inline const std::vector<ScaledBoardCase>& ScaledBoardCases() {
  using namespace scaled_board_cases;
  static const std::vector<ScaledBoardCase> cases = {
      {"BoardIsDrawnFromTheArtForTheDensity", BoardIsDrawnFromTheArtForTheDensity},
      {"MeasuresRejectTheSmallerArtBlownUp", MeasuresRejectTheSmallerArtBlownUp},
      {"PlayedGameShowsWhatAWholeDrawingWould", PlayedGameShowsWhatAWholeDrawingWould},
      {"FrameStripsAreTheArtForTheDensity", FrameStripsAreTheArtForTheDensity},
  };
  return cases;
}

}  // namespace porune::testing
