// The flow of a game: clicks, removals, giving up, hints and the resolution of a finished game,
// with every call into the window recorded in the order it happens.
#include <gtest/gtest.h>

#include "oracle.h"
#include "support.h"

namespace porune::testing {
namespace {

TEST(ClickCell, SelectDeselectAndEmptyCells) {
  Fixture f;
  SetBoard(f.game, {"55~...............", "..................", "..................",
                    "..................", "..................", "..................",
                    "..................", ".................7"});
  f.game.ClickCell(0, 0);
  EXPECT_EQ(f.game.Board[0][0].State, tsSelected);
  EXPECT_TRUE(f.game.HasSelection);
  EXPECT_EQ(std::tie(f.game.SelX, f.game.SelY), std::make_tuple(0, 0));
  f.game.ClickCell(2, 0);  // vanishing: nothing, the selection stays
  f.game.ClickCell(5, 5);  // empty: nothing
  EXPECT_EQ(f.game.Board[0][0].State, tsSelected);
  EXPECT_EQ(f.game.Board[2][0].State, tsVanishing);
  EXPECT_EQ(f.game.Board[2][0].Kind, 42);
  f.game.ClickCell(0, 0);  // the selected tile again: deselected
  EXPECT_EQ(f.game.Board[0][0].State, tsPresent);
  EXPECT_FALSE(f.game.HasSelection);
  f.game.ClickCell(0, 0);  // and once more: selected again
  EXPECT_EQ(f.game.Board[0][0].State, tsSelected);
  EXPECT_TRUE(f.host.Take().empty());   // none of this makes a sound
  EXPECT_EQ(f.game.GameState, gsOver);  // no click changes the game state by itself
}

TEST(ClickCell, RefusedPairSoundsAndKeepsTheFirstSelection) {
  Fixture f;
  SetBoard(f.game, {"5#5...............", "..................", "..................",
                    "..................", "..................", "..................",
                    "..................", ".................7"});
  f.game.ClickCell(0, 0);
  f.game.ClickCell(1, 0);  // another kind
  f.game.ClickCell(1, 0);  // a double click: two presses, two refusals
  EXPECT_EQ(f.host.Take(), (Events{"bad", "bad"}));
  EXPECT_EQ(f.game.Board[0][0].State, tsSelected);
  EXPECT_EQ(f.game.Board[1][0].State, tsPresent);
  EXPECT_EQ(std::tie(f.game.SelX, f.game.SelY), std::make_tuple(0, 0));
}

TEST(ClickCell, RemovalWhilePairsAreLeft) {
  Fixture f;
  SetBoard(f.game, {"55.......3........", "..................", "..................",
                    "..................", "..................", "..................",
                    "..................", "3........7.......7"});
  f.game.GameState = gsPlaying;
  f.game.ClickCell(1, 0);
  f.game.ClickCell(0, 0);
  f.game.ClickCell(0, 0);  // second press of a double click finds a vanishing cell
  EXPECT_EQ(f.host.Take(), (Events{"ok"}));
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}}) {
    EXPECT_EQ(f.game.Board[x][y].State, tsVanishing);
    EXPECT_EQ(f.game.Board[x][y].Kind, 42);
  }
  EXPECT_FALSE(f.game.HasSelection);
  EXPECT_EQ(f.game.GameState, gsPlaying);
  EXPECT_FALSE(f.game.GameEndPending);
  // The pair search ran: the first removable pair is in the hint fields.
  EXPECT_EQ(std::tie(f.game.HintX1, f.game.HintY1, f.game.HintX2, f.game.HintY2),
            std::make_tuple(9, 0, 0, 7));
  // Another pair can be taken while the first still vanishes, through its cells.
  f.game.ClickCell(9, 7);
  f.game.ClickCell(17, 7);
  EXPECT_EQ(f.host.Take(), (Events{"ok"}));
}

TEST(GameEnd, ClearedBoardPausesThenDealsWithTheStreakOneHigher) {
  Fixture f;
  TakeLastPair(f.game, 4);
  EXPECT_EQ(f.game.GameState, gsCleared);
  EXPECT_TRUE(f.game.GameEndPending);
  EXPECT_EQ(f.game.WinStreak, 4);
  for (int frame = 42; frame <= 45; ++frame) {
    EXPECT_EQ(f.game.Board[0][0].Kind, frame);
    EXPECT_TRUE(Tick(f.game));  // the tick draws this frame, then moves on
  }
  EXPECT_EQ(f.game.Board[0][0].State, tsEmpty);
  EXPECT_EQ(f.host.Take(), (Events{"ok"}));  // nothing resolved during the four frames
  Tick(f.game);
  EXPECT_EQ(f.host.Take(), (Events{"pause 300", "title ポルネ　　連勝 5"}));
  EXPECT_EQ(f.game.WinStreak, 5);
  EXPECT_EQ(f.game.GameState, gsPlaying);
  EXPECT_FALSE(f.game.GameEndPending);
  EXPECT_TRUE(f.game.AnyTilesLeft());
}

TEST(GameEnd, StuckBoardAsksAndPlaysAgainOrQuits) {
  for (const int answer : {int{mrOk}, int{mrCancel}}) {
    Fixture f;
    f.game.WinStreak = 3;
    // After 5-5 goes, the two 7s and the two 8s are left, each pair blocked by the other.
    SetBoard(f.game, {"55................", "..................", "......###.........",
                      "......#78#........", "......#87#........", "......###.........",
                      "..................", ".................."});
    for (int x = 6; x <= 9; ++x) {
      for (int y = 2; y <= 5; ++y) {
        if (f.game.Board[x][y].Kind == 33) f.game.Board[x][y] = TCell{45, tsEmpty};
      }
    }
    f.game.GameState = gsPlaying;
    f.game.ClickCell(7, 3);  // a stuck board still selects
    f.game.ClickCell(7, 3);
    f.game.ClickCell(0, 0);
    f.game.ClickCell(1, 0);
    EXPECT_EQ(f.game.GameState, gsOver);
    EXPECT_TRUE(f.game.GameEndPending);
    EXPECT_EQ(f.game.WinStreak, 0);  // at once, while the title still shows 3
    f.game.ClickCell(7, 3);
    f.game.ClickCell(8, 4);  // every pair is refused now
    f.game.HintClick();      // and a hint does nothing
    EXPECT_EQ(f.host.Take(), (Events{"ok", "bad"}));
    f.host.overResults = {answer};
    RunTicks(f.game, 4);
    EXPECT_TRUE(f.host.Take().empty());
    Tick(f.game);
    if (answer == mrOk) {
      EXPECT_EQ(f.host.Take(), (Events{"over", "title ポルネ　　連勝 0"}));
      EXPECT_FALSE(f.game.HasSelection);  // the tile selected on the stuck board is gone
      EXPECT_EQ(f.game.GameState, gsPlaying);
    } else {
      EXPECT_EQ(f.host.Take(), (Events{"over", "close"}));
    }
    EXPECT_FALSE(f.game.GameEndPending);
  }
}

TEST(GameEnd, ResolveClearsThePendingFlagBeforeTheDialog) {
  // The window's ticks run inside the dialog; they must find nothing pending.
  struct Host : RecordingHost {
    Game* game = nullptr;
    bool pendingDuringDialog = true;
    int ShowOverDialog() override {
      pendingDuringDialog = game->GameEndPending;
      for (int i = 0; i < 10; ++i)
        Tick(*game);  // nested ticks only redraw
      return RecordingHost::ShowOverDialog();
    }
  } host;
  ScriptedRandom random;
  Game game(host, random);
  host.game = &game;
  game.GiveupClick();
  RunTicks(game, 1);
  EXPECT_FALSE(host.pendingDuringDialog);
  EXPECT_EQ(host.Take(), (Events{"ok", "over", "title ポルネ　　連勝 0"}));
}

TEST(GiveupClick, EveryTileInPlayVanishesAndTheStreakFalls) {
  Fixture f;
  f.game.WinStreak = 9;
  SetBoard(f.game, {"55~...............", "..................", "..................",
                    "..................", "..................", "..................",
                    "..................", "..............7..7"});
  f.game.GameState = gsPlaying;
  f.game.Board[2][0].Kind = 44;  // an earlier pair, two frames along
  f.game.ClickCell(14, 7);
  f.game.GiveupClick();
  EXPECT_EQ(f.game.Board[2][0].Kind, 44);  // goes on from its frame
  for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {14, 7}, {17, 7}}) {
    EXPECT_EQ(f.game.Board[x][y].State, tsVanishing);
    EXPECT_EQ(f.game.Board[x][y].Kind, 42);
  }
  EXPECT_EQ(f.game.Board[5][5].State, tsEmpty);
  EXPECT_EQ(f.game.GameState, gsOver);
  EXPECT_TRUE(f.game.GameEndPending);
  EXPECT_EQ(f.game.WinStreak, 0);
  f.game.GiveupClick();  // twice before the dialog: two sounds, one dialog
  RunTicks(f.game, 4);
  EXPECT_EQ(f.host.Take(), (Events{"ok", "ok"}));
  Tick(f.game);
  EXPECT_EQ(f.host.Take(), (Events{"over", "title ポルネ　　連勝 0"}));
}

TEST(GiveupClick, TurnsAClearedBoardIntoAGiveUp) {
  Fixture f;
  TakeLastPair(f.game, 2);
  RunTicks(f.game, 2);
  f.game.GiveupClick();
  EXPECT_EQ(f.game.GameState, gsOver);
  f.host.overResults = {mrCancel};
  RunTicks(f.game, 3);
  EXPECT_EQ(f.host.Take(), (Events{"ok", "ok", "over", "close"}));
  EXPECT_EQ(f.game.WinStreak, 0);
}

TEST(HintClick, ShowsOneBasedNumbersOfTheFirstPair) {
  Fixture f;
  SetBoard(f.game, {"3................3", "..................", "..................",
                    "..................", "..................", "..................",
                    "..................", "7................7"});
  f.game.GameState = gsPlaying;
  f.game.HintClick();
  EXPECT_EQ(f.host.Take(), (Events{"X1=1", "Y1=1", "X2=18", "Y2=1", "hint"}));
  // With the first tile selected, pairs with it are passed over.
  f.game.ClickCell(0, 0);
  f.game.HintClick();
  EXPECT_EQ(f.host.Take(), (Events{"X1=1", "Y1=8", "X2=18", "Y2=8", "hint"}));
  EXPECT_EQ(f.game.Board[0][0].State, tsSelected);  // a hint changes nothing else
  // When every removable pair includes the selected tile: nothing at all.
  f.game.Board[0][7].State = tsEmpty;
  f.game.Board[17][7].State = tsEmpty;
  f.game.HintClick();
  EXPECT_TRUE(f.host.Take().empty());
}

TEST(WinStreak, CountsClearedBoardsAndFallsOnEveryOtherEnd) {
  Fixture f({}, 11);
  f.game.NewDeal();
  int expected = 0, cleared = 0, lost = 0;
  for (int board = 0; board < 12; ++board) {
    if (board % 4 == 3) f.game.GiveupClick();
    // While a game is on, the hint fields hold a removable pair: take it.
    while (f.game.GameState == gsPlaying) {
      f.game.ClickCell(f.game.HintX1, f.game.HintY1);
      f.game.ClickCell(f.game.HintX2, f.game.HintY2);
    }
    const bool wasCleared = f.game.GameState == gsCleared;
    (wasCleared ? cleared : lost)++;
    RunTicks(f.game, 5);
    expected = wasCleared ? expected + 1 : 0;
    ASSERT_EQ(f.game.WinStreak, expected) << "board " << board;
    ASSERT_EQ(f.host.title, "ポルネ　　連勝 " + std::to_string(expected));
  }
  EXPECT_GE(cleared, 3);
  EXPECT_GE(lost, 3);
}

}  // namespace
}  // namespace porune::testing
