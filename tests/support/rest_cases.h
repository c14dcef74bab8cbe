// The tick rests while the board is still, on each edition's own window and its real timer: the
// cases that each edition's suite runs through its answers to RestEdition. The rules themselves
// (when a tick may rest, what wakes it) are GameFlow's, tested without a toolkit in
// tests/frontend/; these check that the window's timer, input, menu and dialog take part in them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edition_cases.h"
#include "game.h"
#include "layout.h"

namespace porune::testing {

// An edition's window shown over the pair board (known_board.h), its real timer run until the
// first drawing let it rest.
class RestEdition : public EditionWindow {
 public:
  virtual bool TimerRunning() = 0;
  virtual int TimerInterval() = 0;
  // A left press on cell (x, y), as the window system delivers it.
  virtual void PressCell(int x, int y) = 0;
  // Whether the screen shows cell (x, y)'s tile there (inverted when `selected`), or the board's
  // green at board pixel (x, y).
  virtual bool ShowsTile(int x, int y, bool selected) = 0;
  virtual bool ShowsGreen(int x, int y) = 0;
  // Handles the window's events until `done` holds; fails the test at its deadline.
  virtual bool Until(const std::function<bool()>& done) = 0;
  // Handles the events queued now.
  virtual void HandleQueued() = 0;
  // Picks ギブアップ from the board's menu as the player does; returns once the menu is gone.
  virtual void PickGiveUp() = 0;
  // Arranges that the no-moves dialog, once up with the tick at rest behind it, runs `behind`
  // and is answered もう１回 (`again`) or 終了; sets `answered` then.
  virtual void AnswerNoMoves(bool again, std::function<void()> behind, bool& answered) = 0;
  virtual bool NoMovesDialogUp() = 0;
  virtual bool WindowGone() = 0;
};

using RestCase = EditionCase<RestEdition>;

inline std::vector<RestCase> RestCases() {
  return {
      {"APressWakesTheTickWhichDrawsItAndRestsAgain",
       [](RestEdition& e) {
         e.PressCell(5, 2);
         ASSERT_TRUE(e.Until([&] { return e.Playing().HasSelection; })) << "the press never came";
         EXPECT_TRUE(e.TimerRunning()) << "the press did not wake the tick";
         EXPECT_EQ(e.TimerInterval(), kTickMs);
         EXPECT_TRUE(e.Until([&] { return e.ShowsTile(5, 2, true) && !e.TimerRunning(); }))
             << "the selection was never drawn with the tick at rest";
       }},
      // A removed pair keeps the tick running a frame a tick until it is gone; the tick rests only
      // once it is drawn gone.
      {"ACrumblingPairKeepsTheTickUntilItIsDrawnGone",
       [](RestEdition& e) {
         e.PressCell(0, 0);
         e.PressCell(1, 0);
         ASSERT_TRUE(e.Until([&] { return e.Playing().Board[0][0].State == tsVanishing; }));
         bool restedEarly = false;
         EXPECT_TRUE(e.Until([&] {
           const bool gone = e.ShowsGreen(18, 20);
           if (!e.TimerRunning() && !gone) restedEarly = true;
           return !e.TimerRunning() && gone;
         })) << "the pair never finished crumbling with the tick at rest";
         EXPECT_FALSE(restedEarly) << "the tick rested while the pair was still crumbling";
         EXPECT_EQ(e.Playing().Board[0][0].State, tsEmpty);
       }},
      // Behind the no-moves dialog the board is still: the ticks in the dialog's loop draw the
      // given-up board empty, resolve nothing a second time, and rest. The answer starts the tick
      // again: もう１回 has the new deal drawn with no further input, 終了 leaves it stopped for
      // good.
      {"TheNoMovesDialogsAnswerWakesTheTickOrEndsIt",
       [](RestEdition& e) {
         for (const bool again : {true, false}) {
           SCOPED_TRACE(again ? "もう１回" : "終了");
           bool answered = false, emptyBehind = false, stillUp = false, pendingAgain = true;
           e.AnswerNoMoves(
               again,
               [&] {
                 emptyBehind = e.ShowsGreen(300, 200) && e.ShowsGreen(10, 10);
                 stillUp = e.NoMovesDialogUp();
                 pendingAgain = e.Playing().GameEndPending;
               },
               answered);
           e.PickGiveUp();
           EXPECT_TRUE(e.TimerRunning()) << "the menu's pick did not wake the tick";
           if (again) {
             EXPECT_TRUE(e.Until([&] {
               return answered && e.ShowsTile(0, 0, false) && !e.TimerRunning();
             })) << "the new deal was never drawn with the tick at rest";
           } else {
             ASSERT_TRUE(e.Until([&] { return answered && e.WindowGone(); }))
                 << "終了 did not close the window";
             e.HandleQueued();
             EXPECT_FALSE(e.TimerRunning()) << "the tick started again after the window closed";
           }
           EXPECT_TRUE(emptyBehind) << "the given-up board was not drawn empty behind the dialog";
           EXPECT_TRUE(stillUp) << "the ticks in the dialog's loop resolved the end again";
           EXPECT_FALSE(pendingAgain);
         }
       }},
  };
}

}  // namespace porune::testing
