// The hot rule operations never touch the heap: every allocation of the process is counted.
#include <gtest/gtest.h>

#include "alloc_count.h"
#include "support.h"

namespace porune::testing {
namespace {

TEST(Allocation, PairTestSearchAndClicksUseNoHeap) {
  NullHost host;  // allocates nothing either: only the game's own allocations count
  ScriptedRandom random({}, true, 17);
  Game game(host, random);
  game.NewDeal();
  long calls = 0;
  AllocationCounter counter;
  for (int round = 0; round < 50 && game.GameState == gsPlaying; ++round) {
    for (int x = 0; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y)
        calls += game.CanRemovePair(x, y, 17 - x, 7 - y);
    }
    calls += game.FindPair();
    game.ClickCell(5, 3);  // select, or refuse
    game.ClickCell(game.HintX1, game.HintY1);
    game.ClickCell(game.HintX2, game.HintY2);
    game.ClickCell(0, 0);
  }
  game.HintClick();
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(host.ok + host.bad, 20);  // the clicks did reach removals and refusals
  EXPECT_GT(calls, 0);
}

}  // namespace
}  // namespace porune::testing
