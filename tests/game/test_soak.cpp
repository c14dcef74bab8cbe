// Thousands of random games played through the same entry points as the window (clicks, give-ups,
// hints, ticks, dialog answers), with the game's invariants checked after every step.
#include <gtest/gtest.h>

#include <random>

#include "invariants.h"
#include "support.h"

namespace porune::testing {
namespace {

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
        Tick(f.game);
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
