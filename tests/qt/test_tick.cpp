// The tick: what it draws again and what not, and when a finished game is resolved. What the
// board shows after each tick is the shared table's (test_board.cpp).
#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include "board_pixel_cases.h"
#include "form_fixture.h"

namespace porune::testing {
namespace {

using board_pixel_cases::kAllKinds;
using board_pixel_cases::kEmpty;

// A tick that finds the board as it was last drawn draws nothing (Back keeps a mark that no
// drawing makes), yet a change made between two ticks is drawn by the next one, and a pending end
// is still resolved.
TEST_F(FormTest, UnchangedBoardIsNotDrawnAgainButEveryChangeIs) {
  SetBoard(*form, kAllKinds);
  Tick();
  QImage& back = form->Back->Picture();
  const QRgb mark = qRgb(1, 2, 3);
  back.setPixel(100, 100, mark);
  Tick();
  EXPECT_EQ(back.pixel(100, 100), mark) << "an unchanged board was drawn again";

  form->ClickCell(2, 2);  // selected between two ticks
  Tick();
  EXPECT_NE(back.pixel(100, 100), mark);
  EXPECT_EQ(FirstDifferentRow(Shown(), 2, 2, Inverted(OnGreen(form->Board[2][2].Kind)), 0, 45), -1);
  form->ClickCell(2, 2);  // and deselected
  Tick();
  EXPECT_EQ(FirstDifferentRow(Shown(), 2, 2, OnGreen(form->Board[2][2].Kind), 0, 45), -1);

  SetBoard(*form, kEmpty);
  Tick();
  form->GameState = gsCleared;  // an end pending on a board already drawn
  form->GameEndPending = true;
  form->WinStreak = 2;
  Tick();
  EXPECT_FALSE(form->GameEndPending);
  EXPECT_EQ(form->WinStreak, 3);
}

// The last pair goes; the board is resolved in the fifth tick after it, which first shows the
// empty board, then pauses and deals with the streak one higher; the next tick shows the deal.
TEST_F(FormTest, ClearedBoardResolvesInTheFifthTickAfterTheLastRemoval) {
  auto board = kEmpty;
  board[0] = "1.1...............";
  board[5] = "..........9......9";
  SetBoard(*form, board);
  form->WinStreak = 4;
  form->ClickCell(0, 0);
  form->ClickCell(2, 0);
  Tick();
  Tick();  // the first pair is on frame 44 when the last pair goes
  form->ClickCell(10, 5);
  form->ClickCell(17, 5);
  ASSERT_TRUE(form->GameEndPending);
  for (int tick = 1; tick <= 4; ++tick) {
    Tick();
    ASSERT_TRUE(form->GameEndPending) << "tick " << tick;
    ASSERT_EQ(form->WinStreak, 4);
  }
  QElapsedTimer clock;
  clock.start();
  Tick();
  EXPECT_GE(clock.elapsed(), 295);
  EXPECT_FALSE(form->GameEndPending);
  EXPECT_EQ(form->WinStreak, 5);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("ポルネ　　連勝 5"));
  EXPECT_EQ(Shown().pixelColor(10 * 36 + 5, 5 * 46 + 5), ToQColor(kBoardGreen))
      << "resolving tick drew first";
  int present = 0;
  for (auto& column : form->Board) {
    for (auto& cell : column)
      present += cell.State == tsPresent;
  }
  EXPECT_EQ(present, 144);
  Tick();
  EXPECT_EQ(FirstDifferentRow(Shown(), 10, 5, OnGreen(form->Board[10][5].Kind), 0, 45), -1);
}

// Giving up: every tile crumbles, and the no-moves dialog comes up in the fifth tick, over an
// empty board. "もう１回" deals again with the streak at 0.
TEST_F(FormTest, GiveUpShowsTheDialogInTheFifthTickOverAnEmptyBoard) {
  SetBoard(*form, kAllKinds);
  form->WinStreak = 3;
  form->GiveupClick();
  int tick = 0;
  int shownAtTick = 0;
  bool boardEmptyBehind = false;
  WhenShown answer(OverDlg, [&] {
    shownAtTick = tick;
    boardEmptyBehind = Shown().pixelColor(300, 200) == ToQColor(kBoardGreen) &&
                       Shown().pixelColor(10, 10) == ToQColor(kBoardGreen);
    QTest::mouseClick(OverDlg->Button1, Qt::LeftButton);
  });
  for (tick = 1; tick <= 5; ++tick) {
    Tick();
    if (answer.done) break;
    QCoreApplication::processEvents();  // what the event loop runs between two ticks
  }
  EXPECT_EQ(shownAtTick, 5);
  EXPECT_TRUE(boardEmptyBehind);
  EXPECT_EQ(form->WinStreak, 0);
  EXPECT_EQ(form->GameState, gsPlaying);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("ポルネ　　連勝 0"));
}

// Closing the window while tiles vanish and an end is pending asks nothing: no dialog comes up.
TEST_F(FormTest, ClosingWhileAnEndIsPendingAsksNothing) {
  form->show();
  form->GiveupClick();
  ASSERT_TRUE(form->GameEndPending);
  Tick();
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(OverDlg->isVisible());
}

// Ticks that fall due while the thread is busy arrive as one: a vanishing tile moves one frame.
TEST_F(FormTest, MissedTicksArriveAsOne) {
  SetBoard(*form, std::vector<std::string>(8, ".................."));
  form->Board[2][2] = TCell{42, tsVanishing};
  form->Timer1.SetEnabled(true);
  QThread::msleep(300);  // busy for ten ticks' time: the wait is what this test is about
  QCoreApplication::processEvents();
  EXPECT_EQ(form->Board[2][2].Kind, 43);
  EXPECT_EQ(form->Board[2][2].State, tsVanishing);
}

}  // namespace
}  // namespace porune::testing
