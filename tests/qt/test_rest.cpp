// The tick rests while the board is still: its timer stops after a tick that drew nothing and left
// no end pending, and everything that can change the board (a press, a menu pick, a dialog's
// answer, a move to another screen) starts it again, at the same 30 ms.
#include <QAction>

#include "form_fixture.h"
#include "known_board.h"

namespace porune::testing {
namespace {

class RestTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    SetBoard(*form, kPairBoard);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Timer1->start();  // the fixture holds it; these tests run the real one
    ASSERT_TRUE(WaitUntil([&] { return !form->Timer1->isActive(); }))
        << "the tick never rested over a still board";
  }
  // A left press as the window system delivers it, on cell (x, y).
  void Press(int x, int y) {
    const QPoint at(32 + x * 36 + 18, 32 + y * 46 + 20);
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);
  }
  bool ShowsInverted(int x, int y) {
    return FirstDifferentRow(Shown(), x, y, Inverted(OnGreen(form->Board[x][y].Kind)), 0, 45) == -1;
  }
};

TEST_F(RestTest, APressWakesTheTickWhichDrawsItAndRestsAgain) {
  Press(5, 2);
  EXPECT_TRUE(form->Timer1->isActive()) << "the press did not wake the tick";
  EXPECT_EQ(form->Timer1->interval(), 30);
  ASSERT_TRUE(WaitUntil([&] { return ShowsInverted(5, 2); })) << "the selection was never drawn";
  ASSERT_TRUE(WaitUntil([&] { return !form->Timer1->isActive(); })) << "the tick never rested";
  EXPECT_TRUE(ShowsInverted(5, 2));
}

// A removed pair keeps the tick running a frame a tick until it is gone, and the tick rests only
// after the tick that drew it gone.
TEST_F(RestTest, ACrumblingPairKeepsTheTickUntilItIsDrawnGone) {
  std::vector<std::pair<std::int32_t, std::uint8_t>>
      seen;  // the pair's kind and state at each tick
  bool restedEarly = false;
  QObject::connect(form->Timer1, &QTimer::timeout, form.get(), [&] {
    // Runs after the tick's own handler: what the tick left, and whether it asked to rest.
    seen.emplace_back(form->Board[0][0].Kind, form->Board[0][0].State);
    if (!form->Timer1->isActive() && form->Board[0][0].State != tsEmpty) restedEarly = true;
  });
  Press(0, 0);
  Press(1, 0);
  ASSERT_EQ(form->Board[0][0].State, tsVanishing);
  ASSERT_TRUE(WaitUntil([&] { return !form->Timer1->isActive() && seen.size() >= 5; }))
      << "the pair never finished crumbling with the tick at rest";
  EXPECT_FALSE(restedEarly) << "the tick rested while the pair was still crumbling";
  // Frames 43, 44 and 45 follow the press's 42, then empty; every tick after that draws nothing,
  // and the first of them rests.
  const std::vector<std::pair<std::int32_t, std::uint8_t>> crumble = {
      {43, tsVanishing}, {44, tsVanishing}, {45, tsVanishing}, {45, tsEmpty}};
  ASSERT_GE(seen.size(), crumble.size());
  EXPECT_EQ(std::vector(seen.begin(), seen.begin() + 4), crumble);
  EXPECT_LE(seen.size(), 6u) << "ticks went on over a still board";
  EXPECT_EQ(Shown().pixelColor(18, 20), ToQColor(kBoardGreen));
}

// Behind the no-moves dialog the board is still: the ticks in the dialog's loop draw what is left
// to draw, resolve nothing a second time, and rest. The answer starts the tick again: もう１回
// has the new deal drawn with no further input, 終了 leaves it stopped for good.
TEST_F(RestTest, TheNoMovesDialogsAnswerWakesTheTickOrEndsIt) {
  for (const bool again : {true, false}) {
    SCOPED_TRACE(again ? "もう１回" : "終了");
    bool restedBehind = false;
    bool stillUp = false;
    bool emptyBehind = false;
    WhenShown answer(OverDlg, [&] {
      restedBehind = WaitUntil([&] { return !form->Timer1->isActive(); });
      stillUp = OverDlg->isVisible();
      emptyBehind = Shown().pixelColor(300, 200) == ToQColor(kBoardGreen);
      QTest::mouseClick(again ? OverDlg->Button1 : OverDlg->Button2, Qt::LeftButton);
    });
    form->Giveup->trigger();
    ASSERT_TRUE(WaitUntil([&] { return answer.done && !OverDlg->isVisible(); }))
        << "the dialog never came and went";
    EXPECT_TRUE(restedBehind) << "the tick never rested behind the dialog";
    EXPECT_TRUE(stillUp) << "the ticks in the dialog's loop resolved the end again";
    EXPECT_TRUE(emptyBehind) << "the given-up board was not drawn empty behind the dialog";
    if (again) {
      ASSERT_TRUE(WaitUntil([&] {
        return Shown().pixelColor(18, 20) != ToQColor(kBoardGreen) && !form->Timer1->isActive();
      })) << "the new deal was never drawn";
      EXPECT_EQ(FirstDifferentRow(Shown(), 0, 0, OnGreen(form->Board[0][0].Kind), 0, 45), -1);
    } else {
      EXPECT_FALSE(form->isVisible());
      QCoreApplication::processEvents();
      EXPECT_FALSE(form->Timer1->isActive()) << "the tick started again after the window closed";
    }
  }
}

// The window's first showing wakes a tick that rested before it (its screen may want another
// density), which draws the board for the screen it is on and rests again.
using ShowTest = FormTest;
TEST_F(ShowTest, TheFirstShowingWakesARestingTick) {
  ASSERT_FALSE(form->Timer1->isActive());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  ASSERT_TRUE(form->Timer1->isActive()) << "showing the window did not wake the tick";
  ASSERT_TRUE(WaitUntil([&] { return !Shown().isNull() && !form->Timer1->isActive(); }))
      << "the shown window's board was never drawn with the tick at rest";
  EXPECT_EQ(FirstDifferentRow(Shown(), 0, 0, OnGreen(form->Board[0][0].Kind), 0, 45), -1);
}

}  // namespace
}  // namespace porune::testing
