// Thousands of random games played through the same entry points as the window (clicks, give-ups,
// hints, ticks, dialog answers), with the game's invariants checked after every step.
#include <gtest/gtest.h>

#include <array>
#include <random>

#include "oracle.h"
#include "support.h"

namespace porune::testing {
namespace {

// Returns a description of the first broken invariant, or an empty string.
std::string BrokenInvariant(const Game& g) {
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

TEST(Soak, RandomGamesKeepEveryInvariant) {
  std::mt19937 rng(424242);
  long steps = 0, boards = 0, removals = 0, cleared = 0;
  for (int session = 0; session < 150; ++session) {
    Fixture f({}, static_cast<std::uint32_t>(session));
    f.game.NewDeal();
    f.game.WinStreak = 0;
    bool closed = false;
    while (!closed && boards < (session + 1) * 20) {
      const int action = static_cast<int>(rng() % 1000);
      if (action < 500 && f.game.GameState == gsPlaying) {
        // Mostly take the pair that the search found, so that games run to their end.
        if (f.game.HasSelection) f.game.ClickCell(f.game.SelX, f.game.SelY);
        f.game.ClickCell(f.game.HintX1, f.game.HintY1);
        f.game.ClickCell(f.game.HintX2, f.game.HintY2);
      } else if (action < 880) {
        f.game.ClickCell(static_cast<std::int32_t>(rng() % kColumns),
                         static_cast<std::int32_t>(rng() % kRows));
      } else if (action < 884) {
        f.game.GiveupClick();
      } else if (action < 900) {
        f.game.HintClick();
      } else {
        // The dialog: mostly "once more", sometimes "quit".
        f.host.overResults = {rng() % 10 == 0 ? int{mrCancel} : int{mrOk}};
        SimulateTick(f.game);
      }
      for (const std::string& e : f.host.Take()) {
        if (e == "close") closed = true;
        if (e.rfind("title", 0) == 0) ++boards;
        if (e == "ok") ++removals;
        if (e == "pause 300") ++cleared;
      }
      ++steps;
      const std::string broken = BrokenInvariant(f.game);
      ASSERT_TRUE(broken.empty()) << broken << " after step " << steps;
    }
  }
  std::printf("soak: %ld steps, %ld boards dealt, %ld cleared, %ld removals or give-ups\n", steps,
              boards, cleared, removals);
  EXPECT_GT(boards, 1000);
  EXPECT_GT(cleared, 100);
}

}  // namespace
}  // namespace porune::testing
