// The plain smooth scaler that the Windows edition makes its art with gives what Qt's smooth
// scaling (the Qt edition's) gives: each 2x tile picture, scaled to its size at other densities
// and drawn over the board green, is as close to Qt's and as sharp as the scaled-display tests
// demand of a drawn cell.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "layout.h"
#include "picture_measures.h"
#include "qt_pictures.h"
#include "smooth_scale.h"

namespace porune::testing {
namespace {

TEST(SmoothScale, TilesScaledAsQtScalesThemSmoothly) {
  QImage tiles(QStringLiteral(PORUNE_ASSET_DIR "/haipic@2x.png"));
  ASSERT_FALSE(tiles.isNull());
  tiles.setDevicePixelRatio(1);  // "@2x" in a name sets 2; the test addresses pixels
  tiles = tiles.convertToFormat(QImage::Format_ARGB32);
  for (const int dpi : {72, 120, 144, 168, 240, 288}) {
    const QSize to(ScaleForDpi(kCellWidth, dpi), ScaleForDpi(kTileHeight, dpi));
    for (int kind = 0; kind < kPictureCount; ++kind) {
      SCOPED_TRACE(::testing::Message() << dpi << " dpi, picture " << kind);
      const QImage one = tiles.copy(kind * 72, 0, 72, 108);
      const QImage qt =
          OnBoardGreen(one.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                           .scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
      const std::vector<std::uint32_t> ours =
          ScaleSmooth(reinterpret_cast<const std::uint32_t*>(one.constBits()), 72, 108,
                      one.bytesPerLine() / 4, to.width(), to.height());
      const QImage plain = OnBoardGreen(QImage(reinterpret_cast<const uchar*>(ours.data()),
                                               to.width(), to.height(), QImage::Format_ARGB32));
      const Area all{0, 0, to.width(), to.height()};
      EXPECT_LT(MeanDifference(Read(plain), all, Read(qt)), kMaxMeanDifference);
      const double energy = EdgeEnergy(Read(qt), all);
      if (energy == 0) continue;  // a plain face
      const double sharpness = EdgeEnergy(Read(plain), all) / energy;
      EXPECT_GT(sharpness, kMinSharpness);
      EXPECT_LT(sharpness, kMaxSharpness);
    }
  }
}

// Sizes that stay alike give the picture back (a wholly transparent pixel as 0); the colour of
// a transparent pixel does not reach its neighbours.
TEST(SmoothScale, KeepsSameSizesAndMixesNoHiddenColour) {
  const std::uint32_t picture[] = {0xFF102030, 0x00FFFFFF, 0xFF405060, 0x00FFFFFF};
  EXPECT_EQ(ScaleSmooth(picture, 2, 2, 2, 2, 2),
            (std::vector<std::uint32_t>{0xFF102030, 0, 0xFF405060, 0}));
  // Halved across: each row's opaque pixel and the transparent white beside it.
  const std::vector<std::uint32_t> half = ScaleSmooth(picture, 2, 2, 2, 1, 2);
  EXPECT_EQ(half[0], 0x80102030u);
  EXPECT_EQ(half[1], 0x80405060u);
}

// A picture taller than the rows the scaler holds at once (it works down in bands) scales down
// its column as the same picture turned on its side scales across its row: every target row from
// the source rows it covers, whichever band it falls in. (The sums differ in their order of
// multiplication, hence the tolerance of one.)
TEST(SmoothScale, TallPicturesScaleDownAsWidePicturesScaleAcross) {
  std::vector<std::uint32_t> picture;
  for (std::uint32_t i = 0; i < 300; ++i)
    picture.push_back((i % 7 == 0   ? 0u
                       : i % 5 == 0 ? 0x80u
                                    : 0xFFu)
                          << 24 |
                      (i * 2654435761u >> 8));
  for (const auto& [from, to] : {std::pair{300, 137}, {300, 299}, {40, 133}, {17, 16}, {33, 1}}) {
    SCOPED_TRACE(::testing::Message() << from << " rows to " << to);
    const std::vector<std::uint32_t> down = ScaleSmooth(picture.data(), 1, from, 1, 1, to);
    const std::vector<std::uint32_t> across = ScaleSmooth(picture.data(), from, 1, from, to, 1);
    ASSERT_EQ(down.size(), across.size());
    for (std::size_t y = 0; y < down.size(); ++y) {
      for (const int shift : {0, 8, 16, 24}) {
        const int a = static_cast<int>(down[y] >> shift & 0xFF);
        const int b = static_cast<int>(across[y] >> shift & 0xFF);
        EXPECT_LE(std::abs(a - b), 1) << "row " << y << ", bits " << shift;
      }
    }
  }
}

// A channel rounds as std::lround does (halves away from zero) and is held to 0..255, including
// just below a half, where adding 0.5 and flooring would round up.
TEST(SmoothScale, ChannelsRoundAsLroundAndClamp) {
  const double below = std::nextafter(0.5, 0.0);
  for (const double v :
       {-3.0, -0.5, 0.0, 0.25, below, 0.5, 1.5, 2.5, 127.49999, 127.5, std::nextafter(254.5, 0.0),
        254.5, 254.9, 255.0, 255.4, 300.0, std::nan("")}) {
    SCOPED_TRACE(v);
    const long expected = std::isnan(v) ? 0 : std::clamp(std::lround(v), 0L, 255L);
    EXPECT_EQ(smooth_scale_detail::Channel(v), static_cast<std::uint32_t>(expected));
  }
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(smooth_scale_detail::kAlpha.of[i], i / 255.0);
}

}  // namespace
}  // namespace porune::testing
