// The game's invariants, checked after every step of the soaks.
#pragma once

#include <array>
#include <string>

#include "oracle.h"

namespace porune::testing {

// Returns a description of the first broken invariant, or an empty string.
inline std::string BrokenInvariant(const Game& g) {
  std::array<int, kMatchGroups> inPlay{};
  int selected = 0;
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      const TCell& c = g.Board[x][y];
      switch (c.State) {
        case tsPresent:
        case tsSelected:
          if (c.Kind < 0 || c.Kind >= kTileKinds) return "tile kind out of range";
          ++inPlay[static_cast<std::size_t>(MatchGroup(c.Kind))];
          if (c.State == tsSelected) {
            ++selected;
            if (!g.HasSelection || g.SelX != x || g.SelY != y) return "selection fields disagree";
          }
          break;
        case tsVanishing:
          if (c.Kind < kFirstVanishFrame || c.Kind > kLastVanishFrame) return "frame out of range";
          break;
        case tsEmpty:
          break;
        default:
          return "unknown state";
      }
    }
  }
  if (selected > 1) return "more than one tile selected";
  // Giving up turns the selected tile into a vanishing one and leaves the flag to the next deal;
  // with no tile left in play, nothing can read it.
  if (g.HasSelection && selected == 0 && g.AnyTilesLeft()) return "selection without a tile";
  for (int n : inPlay) {
    if (n != 0 && n != 2 && n != 4) return "a kind in play an odd number of times";
  }
  if (g.GameEndPending && g.GameState == gsPlaying) return "end pending while playing";
  if (g.GameState == gsPlaying && !g.GameEndPending) {
    // A game in play always has a removable pair, unless only the selected tile's pairs are left.
    Game& m = const_cast<Game&>(g);
    const auto saved = std::array{m.HintX1, m.HintY1, m.HintX2, m.HintY2};
    bool any = m.FindPair();
    if (!any && g.HasSelection) {
      m.Board[g.SelX][g.SelY].State = tsPresent;
      any = m.FindPair();
      m.Board[g.SelX][g.SelY].State = tsSelected;
    }
    m.HintX1 = saved[0], m.HintY1 = saved[1], m.HintX2 = saved[2], m.HintY2 = saved[3];
    if (!any) return "playing without a removable pair";
  }
  return {};
}

}  // namespace porune::testing
