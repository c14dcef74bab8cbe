// The tick rests while the board is still, on the Windows window and its real window timer: the
// shared cases of rest_cases.h.
#include "form_fixture.h"
#include "known_board.h"
#include "rest_cases.h"

namespace porune::testing {
namespace {

class Win32Rest : public EditionCases<FormTest, RestEdition> {
 protected:
  void SetUp() override {
    EditionCases::SetUp();
    SetBoard(*form, kPairBoard);
    form->Show();
    form->Timer1.SetEnabled(true);  // the fixture holds it; these tests run the real one
    PumpUntil([&] { return !form->Timer1.Enabled(); });  // the first drawing, then rest
  }

  bool TimerRunning() override { return form->Timer1.Enabled(); }
  int TimerInterval() override { return static_cast<int>(form->Timer1.Interval()); }
  void PressCell(int x, int y) override {
    const LPARAM at = MAKELPARAM(x * kCellWidth + 18, y * kCellPitch + 20);
    PostMessageW(form->View->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(form->View->Handle(), WM_LBUTTONUP, 0, at);
  }
  // The top-left pixel of the cell's picture.
  bool ShowsTile(int x, int y, bool selected) override {
    const std::uint32_t pixel = tiles_.OnGreen(form->Board[x][y].Kind, 10, 10);
    return Shown(x * kCellWidth + 10, y * kCellPitch + 10) ==
           (selected ? ~pixel & 0xFFFFFFu : pixel);
  }
  bool ShowsGreen(int x, int y) override { return Shown(x, y) == kGreen; }
  bool Until(const std::function<bool()>& done) override {
    PumpUntil(done);
    return done();
  }
  void HandleQueued() override { PumpQueued(); }
  // ギブアップ, the menu's first item, picked inside the menu's own loop.
  void PickGiveUp() override {
    SetForegroundWindow(form->Handle());
    When(InPopupMenu, [] {
      PressKey(VK_DOWN);
      PressKey(VK_RETURN);
    });
    ASSERT_EQ(form->ViewMouseUp(MouseButton::Right, 0, 20, 20), TForm1::Giveup);
  }
  void AnswerNoMoves(bool again, std::function<void()> behind, bool& answered) override {
    WhenShown(*OverDlg, [this, again, behind, &answered] {
      When([this] { return !form->Timer1.Enabled(); },
           [this, again, behind, &answered] {
             behind();
             answered = true;
             if (again) {
               OverDlg->Button1Click();
             } else {
               OverDlg->Button2Click();
             }
           });
    });
  }
  bool NoMovesDialogUp() override { return IsWindowVisible(OverDlg->Handle()) != FALSE; }
  bool WindowGone() override { return !IsWindow(form->Handle()); }

  TilePixels tiles_;
};

TEST_P(Win32Rest, Rests) {
  GetParam().run(*this);
}
INSTANTIATE_TEST_SUITE_P(Cases, Win32Rest, ::testing::ValuesIn(RestCases()), CaseName<RestEdition>);

}  // namespace
}  // namespace porune::testing
