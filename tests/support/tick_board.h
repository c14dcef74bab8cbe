// The board the tick benchmarks of both editions draw: every cell holds a tile, the kinds vary
// from cell to cell, and one tile is selected, so a tick does its most work.
#pragma once

#include "board.h"

namespace porune::testing {

struct TickBoard {
  TCell board[kColumns][kRows];
  TickBoard() {
    for (int x = 0; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y) {
        board[x][y] = TCell{(x * kRows + y) % kTileKinds, tsPresent};
      }
    }
    board[7][3].State = tsSelected;
  }
};

}  // namespace porune::testing
