// The hot rule operations never touch the heap: every operator new in this program is counted.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "support.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}

namespace porune::testing {
namespace {

// A window that allocates nothing either, so only the game's own allocations are counted.
struct QuietHost : GameHost {
  int ok = 0, bad = 0;
  void SetTitle(std::string_view) override {}
  void PlayOk() override { ++ok; }
  void PlayBad() override { ++bad; }
  int ShowOverDialog() override { return mrOk; }
  void SetHintLabel(HintLabel, std::string_view) override {}
  void ShowHintDialog() override {}
  void CloseMainWindow() override {}
  void Pause(int) override {}
};

TEST(Allocation, PairTestSearchAndClicksUseNoHeap) {
  QuietHost host;
  ScriptedRandom random({}, true, 17);
  Game game(host, random);
  game.NewDeal();
  long calls = 0;
  const long before = g_allocations.load();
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
  const long after = g_allocations.load();
  EXPECT_EQ(after - before, 0);
  EXPECT_GT(host.ok + host.bad, 20);  // the clicks did reach removals and refusals
  EXPECT_GT(calls, 0);
}

}  // namespace
}  // namespace porune::testing
