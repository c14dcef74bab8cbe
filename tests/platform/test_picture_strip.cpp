// Masked drawing of a picture strip: opaque pixels replace, transparent ones leave the canvas.
#include <gtest/gtest.h>

#include <QPainter>
#include <vector>

#include "picture_strip.h"

namespace porune {
namespace {

// Checks PictureStrip's masked drawing in two ways: a small hand-made strip is drawn and compared
// with a slow per-pixel reference, and the real tiles are judged by how many pixels they change.
// Canvases start filled with kMarker, so a pixel that still holds it counts as untouched. The
// drawing tests work on copies, or keep one from before the draw, so the untouched canvas is there
// to compare with.
const QRgb kMarker = qRgb(1, 2, 3);  // a colour no picture uses

// The slow, obvious reading of a masked draw, as the oracle for the fast one.
QImage Reference(const QImage& canvas, const QImage& strip, int w, int h, int left, int top,
                 int n) {
  QImage out = canvas.copy();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The pictures lie side by side, so column x of picture n is at n * w + x: for n = 2, w = 7,
      // x = 3 that is column 17.
      const QRgb c = strip.pixel(n * w + x, y);
      const int tx = left + x, ty = top + y;
      if (qAlpha(c) == 255 && tx >= 0 && ty >= 0 && tx < out.width() && ty < out.height()) {
        out.setPixel(tx, ty, c);
      }
    }
  }
  return out;
}

// Three 7 x 5 pictures: a ring with a hole, a checkerboard, and one with a transparent edge column.
QImage SmallStrip() {
  QImage strip(21, 5, QImage::Format_ARGB32);
  strip.fill(Qt::transparent);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x) {
      // The colour encodes the position, (3, 2) giving (35, 85, 200), so a picture drawn one pixel
      // off does not match.
      const QRgb c = qRgb(10 * x + 5, 40 * y + 5, 200);
      if (y == 0 || y == 4 || x == 0 || x == 6) strip.setPixel(x, y, c);
      if ((x + y) % 2 == 0) strip.setPixel(7 + x, y, c);
      if (x > 0) strip.setPixel(14 + x, y, c);
    }
  }
  return strip;
}

TEST(PictureStrip, SplitsTheStripIntoPictures) {
  const PictureStrip s(SmallStrip(), 7, 5);
  EXPECT_EQ(s.Count(), 3);
  EXPECT_EQ(s.Width(), 7);
  EXPECT_EQ(s.Height(), 5);
  // A picture width of 30 exceeds the strip's 21 pixels, so not even one picture fits.
  EXPECT_THROW(PictureStrip(SmallStrip(), 30, 5), std::invalid_argument);
}

TEST(PictureStrip, MatchesTheMaskedDrawEverywhereIncludingClippedEdges) {
  const QImage strip = SmallStrip();
  const PictureStrip s(strip, 7, 5);
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32,
                                QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888}) {
    QImage canvas(12, 9, format);
    canvas.fill(kMarker);
    for (int n = 0; n < 3; ++n) {
      // The ranges go one step past the positions where the 7 x 5 picture just misses the 12 x 9
      // canvas (left -7 and 12, top -5 and 9), so partial and complete clipping are both covered
      // on all four sides.
      for (int top = -6; top <= 10; ++top) {
        for (int left = -8; left <= 13; ++left) {
          QImage fast = canvas.copy();
          s.Draw(fast, left, top, n);
          const QImage want = Reference(canvas, strip, 7, 5, left, top, n);
          ASSERT_EQ(fast.convertToFormat(QImage::Format_RGB32),
                    want.convertToFormat(QImage::Format_RGB32))
              << "format " << format << " picture " << n << " at " << left << "," << top;
        }
      }
    }
  }
}

TEST(PictureStrip, IndexOutsideTheStripDrawsNothing) {
  const PictureStrip s(SmallStrip(), 7, 5);
  QImage canvas(10, 10, QImage::Format_RGB32);
  canvas.fill(kMarker);
  const QImage before = canvas.copy();
  s.Draw(canvas, 0, 0, -1);
  s.Draw(canvas, 0, 0, 3);
  EXPECT_EQ(canvas, before);
}

// A picture scaled to a density between its drawings has pixels of partial alpha at its edges.
// Its rows' cover must say what the draw does with them: an opaque row replaces whatever lies
// beneath, a clear one leaves it.
TEST(PictureStrip, CoverSaysWhatTheDrawDoesWithPartialAlpha) {
  const std::vector<std::vector<int>> rows = {
      {255, 255, 255, 255}, {254, 200, 128, 255}, {127, 64, 1, 0},
      {0, 0, 0, 0},         {255, 127, 255, 255}, {0, 128, 0, 0},
  };
  QImage strip(4, static_cast<int>(rows.size()), QImage::Format_ARGB32);
  for (int y = 0; y < strip.height(); ++y) {
    for (int x = 0; x < 4; ++x)
      strip.setPixel(x, y, qRgba(40 * x + 10, 30 * y + 20, 90, rows[y][x]));
  }
  const PictureStrip s(strip, 4, strip.height());
  for (int y = 0; y < strip.height(); ++y) {
    bool replaces = true, leaves = true;
    for (QRgb beneath : {kMarker, qRgb(250, 250, 250)}) {
      QImage canvas(4, strip.height(), QImage::Format_RGB32);
      canvas.fill(beneath);
      s.Draw(canvas, 0, 0, 0);
      for (int x = 0; x < 4; ++x) {
        replaces = replaces && (canvas.pixel(x, y) & 0xFFFFFFu) == (strip.pixel(x, y) & 0xFFFFFFu);
        leaves = leaves && canvas.pixel(x, y) == (beneath | 0xFF000000u);
      }
    }
    const Cover want = replaces ? Cover::kOpaque : leaves ? Cover::kClear : Cover::kMixed;
    EXPECT_EQ(s.Cover().Rows(0, y, y + 1), want) << "row " << y;
  }
  EXPECT_EQ(s.Cover().Rows(0, 1, 2), Cover::kOpaque);  // the scaled edge is drawn whole
  EXPECT_EQ(s.Cover().Rows(0, 2, 3), Cover::kClear);   // and below 128 not at all
}

// The game's own tiles through the built-in resource.
int ChangedPixels(const QImage& a, const QImage& b, QRect r) {
  int changed = 0;
  // QRect's bottom() and right() are inclusive, hence <=: the tile rectangle below ends at row 83
  // and column 55.
  for (int y = r.top(); y <= r.bottom(); ++y) {
    for (int x = r.left(); x <= r.right(); ++x)
      changed += a.pixel(x, y) != b.pixel(x, y);
  }
  return changed;
}

TEST(PictureStrip, GameTilesCoverWhatTheirMasksSay) {
  const PictureStrip tiles = PictureStrip::LoadTiles();
  ASSERT_EQ(tiles.Count(), 46);
  ASSERT_EQ(tiles.Width(), 36);
  ASSERT_EQ(tiles.Height(), 54);
  QImage canvas(100, 100, QImage::Format_RGB32);
  canvas.fill(kMarker);
  const QRect rect(20, 30, 36, 54);
  const QRect bottomRow(20, 83, 36, 1);
  for (int n = 0; n < 46; ++n) {
    QImage drawn = canvas.copy();
    tiles.Draw(drawn, 20, 30, n);
    SCOPED_TRACE(n);
    // Nothing outside the picture's rectangle changes.
    EXPECT_EQ(ChangedPixels(canvas, drawn, canvas.rect()), ChangedPixels(canvas, drawn, rect));
    if (n <= 41) {
      // 36 * 53 changed pixels and none in the bottom row mean that the upper 53 rows are covered
      // without a hole.
      EXPECT_EQ(ChangedPixels(canvas, drawn, rect), 36 * 53);
      EXPECT_EQ(ChangedPixels(canvas, drawn, bottomRow), 0);
    } else if (n <= 43) {
      EXPECT_EQ(ChangedPixels(canvas, drawn, rect), 36 * 54);
    } else if (n == 44) {
      EXPECT_EQ(ChangedPixels(canvas, drawn, rect), 840);
    } else {
      EXPECT_EQ(drawn, canvas);
    }
  }
}

}  // namespace
}  // namespace porune
