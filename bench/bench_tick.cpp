// One tick's drawing of a full board (one fill, 144 masked pictures, one inversion, one copy of
// the board picture), beside the memory-traffic floor of the same work measured in the same run:
// a memset of the board picture, a memcpy of the 144 pictures' bytes and a memcpy of the board
// picture. Compare the medians: Tick / Floor.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstring>
#include <vector>

#include "board_renderer.h"
#include "picture_strip.h"

namespace {

using porune::TCell;

struct FullBoard {
  TCell board[porune::kColumns][porune::kRows];
  FullBoard() {
    for (int x = 0; x < porune::kColumns; ++x) {
      for (int y = 0; y < porune::kRows; ++y) {
        board[x][y] = TCell{(x * porune::kRows + y) % porune::kTileKinds, porune::tsPresent};
      }
    }
    board[7][3].State = porune::tsSelected;
  }
};

void Tick(benchmark::State& state) {
  const porune::PictureStrip strip = porune::PictureStrip::LoadTiles();
  FullBoard full;
  QImage back = porune::MakeBoardPicture();
  QImage view = porune::MakeBoardPicture();
  QPainter painter(&back);
  const auto bytes = static_cast<std::size_t>(back.sizeInBytes());
  for (auto _ : state) {
    porune::DrawBoard(back, painter, strip, full.board);
    std::memcpy(view.bits(), back.constBits(), bytes);
    benchmark::DoNotOptimize(view.constBits());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(Tick);

void Floor(benchmark::State& state) {
  const std::size_t boardBytes =
      static_cast<std::size_t>(porune::kBoardWidth) * porune::kBoardHeight * 4;
  const std::size_t pictureBytes =
      static_cast<std::size_t>(porune::kCells) * porune::kCellWidth * porune::kTileHeight * 4;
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
BENCHMARK(Floor);

}  // namespace

BENCHMARK_MAIN();
