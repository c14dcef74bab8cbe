// Drawing the tile pictures: a full board of 144 pictures, and the whole tick around it (fill,
// 144 pictures, one inverted tile, one copy of the board into the shown picture); and building
// the strip from its art (runs, inverted twin, rows' cover), as start-up and a screen change do,
// at ratios 1, 1.5, 2 and 4.
#include <benchmark/benchmark.h>

#include <QPainter>

#include "layout.h"
#include "picture_strip.h"
#include "scaled_art.h"

namespace {

void DrawBoard(const porune::PictureStrip& tiles, QImage& back) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 18; ++x)
      tiles.Draw(back, x * 36, y * 46, (x + y * 18) % 46);
  }
}

void BM_Draw144Pictures(benchmark::State& state) {
  const porune::PictureStrip tiles = porune::PictureStrip::LoadTiles();
  QImage back(648, 376, QImage::Format_RGB32);
  back.fill(qRgb(0, 80, 0));
  for (auto _ : state) {
    DrawBoard(tiles, back);
    benchmark::DoNotOptimize(back.constBits());
  }
}
BENCHMARK(BM_Draw144Pictures)->Unit(benchmark::kMicrosecond);

// The argument is the ratio in tenths.
void BM_BuildStrip(benchmark::State& state) {
  const qreal ratio = static_cast<qreal>(state.range(0)) / 10;
  const int dpi = porune::DpiForRatio(ratio);
  const QImage art = porune::ArtForRatio("haipic", QSize(porune::kCellWidth, porune::kTileHeight),
                                         porune::kPictureCount, ratio);
  for (auto _ : state) {
    const porune::PictureStrip strip(art, porune::ScaleForDpi(porune::kCellWidth, dpi),
                                     porune::ScaleForDpi(porune::kTileHeight, dpi));
    benchmark::DoNotOptimize(strip.Cover().Known());
  }
}
BENCHMARK(BM_BuildStrip)->Arg(10)->Arg(15)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_WholeTick(benchmark::State& state) {
  const porune::PictureStrip tiles = porune::PictureStrip::LoadTiles();
  QImage back(648, 376, QImage::Format_RGB32);
  QImage view(648, 376, QImage::Format_RGB32);
  for (auto _ : state) {
    back.fill(qRgb(0, 80, 0));
    DrawBoard(tiles, back);
    {
      QPainter p(&back);
      p.setCompositionMode(QPainter::RasterOp_NotDestination);
      p.fillRect(QRect(5 * 36, 3 * 46, 36, 54), Qt::black);
    }
    {
      QPainter p(&view);
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(0, 0, back);
    }
    benchmark::DoNotOptimize(view.constBits());
  }
}
BENCHMARK(BM_WholeTick)->Unit(benchmark::kMicrosecond);

}  // namespace
