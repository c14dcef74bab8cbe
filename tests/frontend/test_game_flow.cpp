// The game's flow around the rules, as every edition runs it: the tick draws what changed and
// rests over a still board, resolves a pending end once nothing vanishes, and whatever can change
// the board wakes it without disturbing a running tick's cadence.
#include <gtest/gtest.h>

#include <functional>

#include "game_flow.h"
#include "layout.h"
#include "support.h"

namespace porune::testing {
namespace {

// A game and its flow over a plain window whose timer runs, as after the first deal.
struct Flow : Fixture {
  PlainWindow window;
  GameFlow flow{game, window};

  explicit Flow(const std::vector<std::string>& board = kFullBoard) {
    SetBoard(game, board);
    game.GameState = gsPlaying;
    flow.Wake();
  }
  // Ticks while the timer runs, at most `most` times; returns how many ran.
  int TickUntilRest(int most = 20) {
    int ticks = 0;
    while (window.timerRunning && ticks < most) {
      flow.Tick();
      ++ticks;
    }
    return ticks;
  }
  // A left press at the middle of cell (x, y), in device pixels at `dpi`.
  bool Press(int x, int y, int dpi = kBaseDpi) {
    return flow.Press(true, ScaleForDpi(x * kCellWidth + 18, dpi),
                      ScaleForDpi(y * kCellPitch + 20, dpi), dpi);
  }
};

TEST(GameFlow, TheTickDrawsOnceAndRestsOverAStillBoard) {
  Flow f;
  EXPECT_EQ(f.window.starts, 1);
  EXPECT_FALSE(f.flow.Tick());  // the first drawing, of the whole board
  EXPECT_TRUE(f.window.timerRunning) << "a tick that drew must not rest: the next may find more";
  f.flow.Tick();
  EXPECT_FALSE(f.window.timerRunning) << "a tick that found nothing to draw did not rest";
  EXPECT_EQ(f.window.draws, 1) << "an unchanged board was drawn again";
}

// A removed pair crumbles a frame a tick (42 to 45, then empty), and the tick rests only after
// the tick that drew it gone found nothing more.
TEST(GameFlow, ACrumblingPairKeepsTheTickUntilItIsDrawnGone) {
  Flow f(kLastPair);
  f.TickUntilRest();
  ASSERT_TRUE(f.Press(0, 0));
  ASSERT_TRUE(f.Press(1, 0));
  ASSERT_EQ(f.game.Board[0][0].State, tsVanishing);
  std::vector<std::pair<std::int32_t, std::uint8_t>> seen;
  while (f.window.timerRunning && seen.size() < 20) {
    f.flow.Tick();
    seen.emplace_back(f.game.Board[0][0].Kind, f.game.Board[0][0].State);
  }
  const std::vector<std::pair<std::int32_t, std::uint8_t>> crumble = {
      {43, tsVanishing}, {44, tsVanishing}, {45, tsVanishing}, {45, tsEmpty}};
  ASSERT_GE(seen.size(), crumble.size());
  EXPECT_EQ(std::vector(seen.begin(), seen.begin() + 4), crumble);
  // The cleared board's end is resolved (a new deal), which is drawn, and then the tick rests.
  EXPECT_FALSE(f.window.timerRunning) << "the tick never rested";
  EXPECT_EQ(f.game.WinStreak, 1);
  EXPECT_TRUE(f.game.AnyTilesLeft()) << "the cleared board was not dealt again";
}

// Everything that can change the board starts a resting tick; nothing restarts a running one,
// whose cadence would slip at every press; and what changes nothing wakes nobody.
TEST(GameFlow, WhatChangesTheBoardWakesTheTickAndNothingRestartsARunningOne) {
  struct Case {
    const char* what;
    bool resting;  // the tick rests when it comes
    std::function<void(Flow&)> act;
    int starts;  // how often the timer is started by it
  };
  const Case cases[] = {
      {"a press on a tile", true, [](Flow& f) { f.Press(5, 2); }, 1},
      {"a press on a tile, the tick running", false, [](Flow& f) { f.Press(5, 2); }, 0},
      {"the right button", true,
       [](Flow& f) { f.flow.Press(false, 5 * kCellWidth + 18, 2 * kCellPitch + 20, kBaseDpi); }, 0},
      {"a press off the board", true,
       [](Flow& f) { f.flow.Press(true, kBoardWidth, 10, kBaseDpi); }, 0},
      {"ギブアップ", true, [](Flow& f) { f.flow.Pick(MenuItem::kGiveup); }, 1},
      {"ヒント", true, [](Flow& f) { f.flow.Pick(MenuItem::kHint); }, 1},
      {"ヒント, the tick running", false, [](Flow& f) { f.flow.Pick(MenuItem::kHint); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Flow f;
    f.TickUntilRest();
    if (!c.resting) f.flow.Wake();
    const int before = f.window.starts;
    c.act(f);
    EXPECT_EQ(f.window.starts - before, c.starts);
    EXPECT_EQ(f.window.timerRunning, !c.resting || c.starts > 0);
  }
}

TEST(GameFlow, APressMapsDevicePixelsToTheCellAtEveryDensity) {
  for (const int dpi : {48, 96, 120, 144, 192, 235, 288, 368, 384}) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    Flow f;
    // The first and the last device pixel of cell (17, 7)'s rectangle, then the next one past
    // the board's right edge.
    const int left = ScaleForDpi(17 * kCellWidth, dpi), top = ScaleForDpi(7 * kCellPitch, dpi);
    EXPECT_TRUE(f.flow.Press(true, left, top, dpi));
    EXPECT_EQ(f.game.Board[17][7].State, tsSelected);
    f.game.ClickCell(17, 7);
    EXPECT_TRUE(f.flow.Press(true, ScaleForDpi(kBoardWidth, dpi) - 1,
                             ScaleForDpi(kBoardHeight, dpi) - 1, dpi));
    EXPECT_EQ(f.game.Board[17][7].State, tsSelected) << "the lowest rows are row 7's";
    EXPECT_FALSE(f.flow.Press(true, ScaleForDpi(kBoardWidth, dpi), top, dpi));
    EXPECT_FALSE(f.flow.Press(true, -1, top, dpi));
  }
}

// A pending end waits while the platform cannot take its dialog (a dialog or the pause still
// waiting): the tick keeps running, and resolves it at the first tick that may.
TEST(GameFlow, APendingEndWaitsUntilItMayBeResolved) {
  Flow f(kLastPair);
  f.TickUntilRest();
  f.flow.Pick(MenuItem::kGiveup);
  f.window.mayResolveEnd = false;
  for (int i = 0; i < 8; ++i)
    f.flow.Tick();
  EXPECT_TRUE(f.game.GameEndPending);
  EXPECT_TRUE(f.window.timerRunning) << "the tick rested over an end still to resolve";
  EXPECT_EQ(f.host.Take(), (Events{"ok"}));
  f.window.mayResolveEnd = true;
  f.flow.Tick();
  EXPECT_EQ(f.host.Take(), (Events{"over", "title ポルネ　　連勝 0"}));
  EXPECT_FALSE(f.game.GameEndPending);
  EXPECT_TRUE(f.window.timerRunning) << "the answer's new deal was not drawn";
}

// 終了 closes the window inside the tick that resolves the end: the tick stays stopped for good.
TEST(GameFlow, NoTickStartsAfterTheGameClosedItsWindow) {
  struct Closing : RecordingHost {
    PlainWindow* window = nullptr;
    void CloseMainWindow() override {
      RecordingHost::CloseMainWindow();
      window->mayWake = false;
      window->StopTimer();
    }
  };
  Closing host;
  ScriptedRandom random;
  Game game(host, random);
  PlainWindow window;
  host.window = &window;
  GameFlow flow(game, window);
  SetBoard(game, kLastPair);
  host.overResults = {mrCancel};
  flow.Pick(MenuItem::kGiveup);
  for (int i = 0; i < 8 && window.timerRunning; ++i)
    flow.Tick();
  EXPECT_EQ(host.Take(), (Events{"ok", "over", "close"}));
  EXPECT_FALSE(window.timerRunning) << "the tick started again after the window closed";
  flow.Pick(MenuItem::kHint);
  EXPECT_FALSE(window.timerRunning);
}

// Between ticks (a new size) the board is drawn at once, but the end it may hold is the tick's.
TEST(GameFlow, DrawingBetweenTicksLeavesTheEndToTheTick) {
  Flow f(kLastPair);
  f.TickUntilRest();
  f.flow.Pick(MenuItem::kGiveup);
  for (int i = 0; i < 4; ++i)
    f.flow.Tick();  // the pair crumbled away
  f.flow.Forget();
  f.flow.DrawNow();
  EXPECT_TRUE(f.game.GameEndPending);
  EXPECT_EQ(f.host.Take(), (Events{"ok"}));
}

}  // namespace
}  // namespace porune::testing
