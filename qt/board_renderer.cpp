#include "board_renderer.h"

#include <QPainter>
#include <algorithm>

#include "picture_strip.h"
#include "scaled_art.h"

namespace porune {

namespace {

// The renderer's canvas: pictures through the strip's masks, and inversion by a raster operation.
struct ImageCanvas {
  QImage& image;
  QPainter& painter;
  const PictureStrip& strip;

  void Picture(int left, int top, int index) { strip.Draw(image, left, top, index); }

  // Inverts in bands of at most 64 pixel rows: Qt hands a raster operation over about 96 rows or
  // more to its thread pool, which costs a heap allocation and a thread hop every tick.
  void Invert(int left, int top, int width, int height) {
    constexpr int kBand = 64;
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (int y = top; y < top + height; y += kBand)
      painter.fillRect(left, y, width, std::min(kBand, top + height - y), Qt::black);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }

  // The renderer's pictures are RGB32: a rectangle's rows are filled directly, without the
  // painter's set-up for each small fill.
  void Fill(const PixelRect& area, bool inverted) {
    constexpr std::uint32_t kGreen =
        0xFF000000u | kBoardGreen.r << 16 | kBoardGreen.g << 8 | kBoardGreen.b;
    const PixelRect clip = area.Intersect({0, 0, image.width(), image.height()});
    if (clip.Empty() || image.depth() != 32) {
      painter.fillRect(ToQRect(area), ToQColor(kBoardGreen));
      if (inverted) Invert(area.left, area.top, area.Width(), area.Height());
      return;
    }
    const std::uint32_t colour = inverted ? kGreen ^ 0x00FFFFFFu : kGreen;
    uchar* const base = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = clip.top; y < clip.bottom; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(base + y * stride);
      std::fill(row + clip.left, row + clip.right, colour);
    }
  }
  void PicturePart(int left, int top, int index, const PixelRect& part) {
    strip.DrawPart(image, left, top, index, ToQRect(part));
  }
  // The part of a picture whose rows there are all opaque: its pixels copied, or inverted.
  void Opaque(int left, int top, int index, const PixelRect& part, bool inverted) {
    const PixelRect clip = part.Intersect({0, 0, image.width(), image.height()});
    if (clip.Empty()) return;
    if (image.depth() != 32) {
      PicturePart(left, top, index, clip);
      if (inverted) Invert(clip.left, clip.top, clip.Width(), clip.Height());
      return;
    }
    strip.CopyPart(image, left, top, index, ToQRect(clip), inverted);
  }
};

}  // namespace

BoardGeometry BoardGeometry::ForRatio(qreal ratio) {
  const int dpi = DpiForRatio(ratio);
  BoardGeometry g;
  static_cast<CellPlaces&>(g) = CellPlaces::ForDpi(dpi);
  g.ratio = ratio;
  g.width = ScaleForDpi(kBoardWidth, dpi);
  g.height = ScaleForDpi(kBoardHeight, dpi);
  return g;
}

QImage MakeBoardPicture(const BoardGeometry& geometry) {
  QImage picture(geometry.width, geometry.height, QImage::Format_RGB32);
  picture.setDevicePixelRatio(geometry.ratio);
  return picture;
}

bool DrawBoard(QImage& back, QPainter& painter, const PictureStrip& strip,
               TCell (&board)[kColumns][kRows], const BoardGeometry& geometry) {
  painter.fillRect(0, 0, geometry.width, geometry.height, ToQColor(kBoardGreen));
  ImageCanvas canvas{back, painter, strip};
  return DrawCells(board, canvas, geometry);
}

bool DrawBoardChanges(QImage& back, QPainter& painter, const PictureStrip& strip,
                      TCell (&board)[kColumns][kRows], BoardChanges& changes,
                      const BoardGeometry& geometry) {
  ImageCanvas canvas{back, painter, strip};
  return DrawChangedCells(board, changes, canvas, geometry, strip.Cover());
}

}  // namespace porune
