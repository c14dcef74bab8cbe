// One tick's drawing of a full board (one fill, 144 masked pictures, one inversion, one copy of
// the board picture), beside the memory-traffic floor of the same work measured in the same run:
// a memset of the board picture, a memcpy of the 144 pictures' bytes and a memcpy of the board
// picture. The argument is the device pixel ratio: 1 draws the 1x art into a 648 x 376 picture,
// 2 the 2x art into a 1296 x 752 one, as the window does on a screen of that ratio. Compare the
// medians of the same ratio: Tick/N / Floor/N.
// A tick that changes two cells (one tile selected, another deselected) redraws what changed in
// their rectangles and hands on only that, as the window does: View paints straight from Back, so
// handing on is asking View to repaint those rectangles. TwoCellTick/N, beside one copy of those
// two rectangles, TwoCellCopy/N.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <cstring>
#include <vector>

#include "board_renderer.h"
#include "image_control.h"
#include "picture_strip.h"
#include "tick_board.h"

namespace {

// A full board and what the window draws it with at device pixel ratio `ratio`: the art of that
// ratio, and Back with the ratio set, drawn through a view of its pixels.
struct BoardDrawing {
  explicit BoardDrawing(qreal ratio)
      : geometry(porune::BoardGeometry::ForRatio(ratio)),
        strip(porune::PictureStrip::LoadTiles(ratio)),
        back(porune::MakeBoardPicture(geometry)),
        pixels(back.bits(), back.width(), back.height(), back.bytesPerLine(), back.format()),
        painter(&pixels) {}

  const porune::BoardGeometry geometry;
  const porune::PictureStrip strip;
  porune::testing::TickBoard full;
  QImage back;
  QImage pixels;
  QPainter painter;
};

void Tick(benchmark::State& state) {
  BoardDrawing d(static_cast<qreal>(state.range(0)));
  QImage view = porune::MakeBoardPicture(d.geometry);
  const auto bytes = static_cast<std::size_t>(d.back.sizeInBytes());
  for (auto _ : state) {
    porune::DrawBoard(d.pixels, d.painter, d.strip, d.full.board, d.geometry);
    std::memcpy(view.bits(), d.back.constBits(), bytes);
    benchmark::DoNotOptimize(view.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Tick)->Arg(1)->Arg(2);

void Floor(benchmark::State& state) {
  const auto ratio = static_cast<std::size_t>(state.range(0));
  const std::size_t boardBytes =
      static_cast<std::size_t>(porune::kBoardWidth) * porune::kBoardHeight * 4 * ratio * ratio;
  const std::size_t pictureBytes = static_cast<std::size_t>(porune::kCells) * porune::kCellWidth *
                                   porune::kTileHeight * 4 * ratio * ratio;
  std::vector<unsigned char> back(boardBytes), view(boardBytes), pictures(pictureBytes, 7),
      target(pictureBytes);
  for (auto _ : state) {
    std::memset(back.data(), 0x50, boardBytes);
    std::memcpy(target.data(), pictures.data(), pictureBytes);
    std::memcpy(view.data(), back.data(), boardBytes);
    benchmark::DoNotOptimize(view.data());
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Floor)->Arg(1)->Arg(2);

// Two cells in the middle of a full board, each with neighbours on every side.
constexpr int kFirst[2] = {7, 3};
constexpr int kSecond[2] = {10, 5};

void TwoCellTick(benchmark::State& state) {
  BoardDrawing d(static_cast<qreal>(state.range(0)));
  // A shown control on the offscreen screen, of the board's size.
  porune::ImageControl view(nullptr, 0, 0, porune::kBoardWidth, porune::kBoardHeight);
  view.show();
  porune::DrawnBoard drawn;
  porune::BoardChanges changes;
  drawn.Compare(d.full.board, changes);
  porune::DrawBoard(d.pixels, d.painter, d.strip, d.full.board, d.geometry);
  view.Present(d.back);
  QApplication::processEvents();
  for (auto _ : state) {
    // The selection moves from one cell to the other, as a tick sees it.
    auto& first = d.full.board[kFirst[0]][kFirst[1]];
    auto& second = d.full.board[kSecond[0]][kSecond[1]];
    std::swap(first.State, second.State);
    drawn.Compare(d.full.board, changes);
    porune::DrawBoardChanges(d.pixels, d.painter, d.strip, d.full.board, changes, d.geometry);
    QRegion changed;
    for (int i = 0; i < changes.count; ++i)
      changed += porune::ToQRect(changes.shown[i]);
    if (!changed.isEmpty()) view.PresentParts(d.back, changed);
    benchmark::DoNotOptimize(d.back.constBits());
    benchmark::ClobberMemory();
  }
  if (changes.count != 2) state.SkipWithError("the tick did not change two cells");
}
BENCHMARK(TwoCellTick)->Arg(1)->Arg(2);

void TwoCellCopy(benchmark::State& state) {
  const porune::BoardGeometry geometry =
      porune::BoardGeometry::ForRatio(static_cast<qreal>(state.range(0)));
  QImage back = porune::MakeBoardPicture(geometry);
  QImage view = porune::MakeBoardPicture(geometry);
  back.fill(Qt::green);
  for (auto _ : state) {
    porune::CopyPixels(back, view,
                       porune::ToQRect(porune::CellRect(geometry, kFirst[0], kFirst[1])));
    porune::CopyPixels(back, view,
                       porune::ToQRect(porune::CellRect(geometry, kSecond[0], kSecond[1])));
    benchmark::DoNotOptimize(view.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(TwoCellCopy)->Arg(1)->Arg(2);

}  // namespace
