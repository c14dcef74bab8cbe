// The tick rests while the board is still: its timer stops after a tick that drew nothing and left
// no end pending, and everything that can change the board (a press, a menu pick, a dialog's
// answer) starts it again. The tests run the window's real timer.
#include "form_fixture.h"
#include "known_board.h"

namespace porune::testing {
namespace {

class RestTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    SetBoard(*form, kPairBoard);
    form->Show();
    form->Timer1.SetEnabled(true);  // the fixture holds it; these tests run the real one
    PumpUntil([&] { return !form->Timer1.Enabled(); });  // the first drawing, then rest
  }
  // A left press as the window system delivers it, on cell (x, y).
  void Press(int x, int y) {
    const LPARAM at = MAKELPARAM(x * kCellWidth + 18, y * kCellPitch + 20);
    PostMessageW(form->View->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(form->View->Handle(), WM_LBUTTONUP, 0, at);
  }
  // Whether the top-left pixel of cell (x, y) shows its tile, inverted when `selected`.
  bool ShowsTile(int x, int y, bool selected) const {
    const std::uint32_t pixel = tiles_.OnGreen(form->Board[x][y].Kind, 10, 10);
    return Shown(x * kCellWidth + 10, y * kCellPitch + 10) ==
           (selected ? ~pixel & 0xFFFFFFu : pixel);
  }
  TilePixels tiles_;
};

TEST_F(RestTest, APressWakesTheTickWhichDrawsItAndRestsAgain) {
  Press(5, 2);
  PumpUntil([&] { return form->HasSelection; });
  EXPECT_TRUE(form->Timer1.Enabled()) << "the press did not wake the tick";
  PumpUntil([&] { return ShowsTile(5, 2, true) && !form->Timer1.Enabled(); });
}

// A removed pair keeps the tick running a frame a tick until it is gone, and the tick rests only
// once it is drawn gone.
TEST_F(RestTest, ACrumblingPairKeepsTheTickUntilItIsDrawnGone) {
  Press(0, 0);
  Press(1, 0);
  PumpUntil([&] { return form->Board[0][0].State == tsVanishing; });
  bool restedEarly = false;
  PumpUntil([&] {
    const bool gone = Shown(10, 10) == kGreen;
    if (!form->Timer1.Enabled() && !gone) restedEarly = true;
    return !form->Timer1.Enabled() && gone;
  });
  EXPECT_FALSE(restedEarly) << "the tick rested while the pair was still crumbling";
  EXPECT_EQ(form->Board[0][0].State, tsEmpty);
}

// Behind the no-moves dialog the board is still: the ticks in the dialog's loop draw the given-up
// board empty, resolve nothing a second time, and rest. The answer starts the tick again:
// もう１回 has the new deal drawn with no further input, 終了 leaves it stopped for good.
TEST_F(RestTest, TheNoMovesDialogsAnswerWakesTheTickOrEndsIt) {
  for (const bool again : {true, false}) {
    SCOPED_TRACE(again ? "once more" : "end");
    bool answered = false, emptyBehind = false, pendingAgain = true;
    WhenShown(*OverDlg, [&] {
      When([&] { return !form->Timer1.Enabled(); },
           [&] {
             emptyBehind = Shown(300, 200) == kGreen && Shown(10, 10) == kGreen;
             pendingAgain = form->GameEndPending;
             answered = true;
             if (again) {
               OverDlg->Button1Click();
             } else {
               OverDlg->Button2Click();
             }
           });
    });
    // ギブアップ, the menu's first item, picked inside the menu's own loop.
    SetForegroundWindow(form->Handle());
    When(InPopupMenu, [] {
      PressKey(VK_DOWN);
      PressKey(VK_RETURN);
    });
    ASSERT_EQ(form->ViewMouseUp(MouseButton::Right, 0, 20, 20), TForm1::Giveup);
    EXPECT_TRUE(form->Timer1.Enabled()) << "the menu's pick did not wake the tick";
    if (again) {
      PumpUntil([&] { return answered && ShowsTile(0, 0, false) && !form->Timer1.Enabled(); });
    } else {
      PumpUntil([&] { return answered && !IsWindow(form->Handle()); });
      PumpQueued();
      EXPECT_FALSE(form->Timer1.Enabled()) << "the tick started again after the window went";
    }
    EXPECT_TRUE(emptyBehind) << "the given-up board was not drawn empty behind the dialog";
    EXPECT_FALSE(pendingAgain);
  }
}

}  // namespace
}  // namespace porune::testing
