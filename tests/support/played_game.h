// A short game played one step per tick, for checking what every tick draws: selections (one
// moving to the cell below it in a single tick), a refused pair, a pair side by side and a pair one
// above the other removed through all four crumbling frames, a selection made while tiles crumble,
// and a new deal.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game.h"
#include "support.h"

namespace porune::testing {

// Every cell holds a tile, neighbours differ, and some pairs are always left to remove: (4, 3)
// and (5, 3) side by side, (8, 2) above (8, 3), (14, 6) beside (15, 6).
inline const std::vector<std::string> kPlayedBoard = {
    "0123456789abcdefgh", "ijklmnopqrstuvwxyz", "ABCDEF0123456789ab", "cdefggij2lmnopqrst",
    "uvwxyzABCDEF012345", "6789abcdefghijklmn", "opqrstuvwxyzAB11EF", "0123456789abcdefgh",
};

// One step of the game: the cells pressed, in order, and then perhaps a new deal.
struct PlayStep {
  const char* what;
  std::vector<std::pair<std::int32_t, std::int32_t>> presses;
  bool deal = false;
  bool whole = false;  // the tick draws the whole board

  void Play(Game& game) const {
    for (const auto& [x, y] : presses)
      game.ClickCell(x, y);
    if (deal) game.NewDeal();
  }
};

// Played on kPlayedBoard; each step is followed by one tick.
inline const std::vector<PlayStep>& PlayedGame() {
  static const std::vector<PlayStep> steps = {
      {"first drawing", {}, false, true},
      {"a selection", {{2, 2}}},
      {"the selection moves to the cell below", {{2, 2}, {2, 3}}},
      {"a refused pair", {{9, 6}}},
      {"deselected, and a side-by-side pair's first tile selected", {{2, 3}, {4, 3}}},
      {"the side-by-side pair goes: frame 1", {{5, 3}}},
      {"frame 2", {}},
      {"frame 3", {}},
      {"frame 4", {}},
      {"crumbled", {}},
      {"the pair one above the other goes, and a tile below it is selected",
       {{8, 2}, {8, 3}, {8, 4}}},
      {"frame 2, and a tile above it is selected instead", {{8, 4}, {8, 1}}},
      {"frame 3", {}},
      {"frame 4", {}},
      {"crumbled", {}},
      {"a new deal", {}, true, true},
      {"a selection on the new deal", {{0, 0}}},
      {"nothing changes", {}},
  };
  return steps;
}

}  // namespace porune::testing
