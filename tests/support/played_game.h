// A short game played one step per tick, for checking what every tick draws: selections (one
// moving to the cell below it in a single tick), a refused pair, a pair side by side and a pair one
// above the other removed through all four crumbling frames, a selection made while tiles crumble,
// and a new deal.
#pragma once

#include <string>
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

struct PlayStep {
  const char* what;
  void (*act)(Game& game);
  bool whole;  // the tick draws the whole board
};

// Played on kPlayedBoard; each step is followed by one tick.
inline const std::vector<PlayStep>& PlayedGame() {
  static const std::vector<PlayStep> steps = {
      {"first drawing", [](Game&) {}, true},
      {"a selection", [](Game& g) { g.ClickCell(2, 2); }, false},
      {"the selection moves to the cell below",
       [](Game& g) {
         g.ClickCell(2, 2);
         g.ClickCell(2, 3);
       },
       false},
      {"a refused pair", [](Game& g) { g.ClickCell(9, 6); }, false},
      {"deselected, and a side-by-side pair's first tile selected",
       [](Game& g) {
         g.ClickCell(2, 3);
         g.ClickCell(4, 3);
       },
       false},
      {"the side-by-side pair goes: frame 1", [](Game& g) { g.ClickCell(5, 3); }, false},
      {"frame 2", [](Game&) {}, false},
      {"frame 3", [](Game&) {}, false},
      {"frame 4", [](Game&) {}, false},
      {"crumbled", [](Game&) {}, false},
      {"the pair one above the other goes, and a tile below it is selected",
       [](Game& g) {
         g.ClickCell(8, 2);
         g.ClickCell(8, 3);
         g.ClickCell(8, 4);
       },
       false},
      {"frame 2, and a tile above it is selected instead",
       [](Game& g) {
         g.ClickCell(8, 4);
         g.ClickCell(8, 1);
       },
       false},
      {"frame 3", [](Game&) {}, false},
      {"frame 4", [](Game&) {}, false},
      {"crumbled", [](Game&) {}, false},
      {"a new deal", [](Game& g) { g.NewDeal(); }, true},
      {"a selection on the new deal", [](Game& g) { g.ClickCell(0, 0); }, false},
      {"nothing changes", [](Game&) {}, false},
  };
  return steps;
}

}  // namespace porune::testing
