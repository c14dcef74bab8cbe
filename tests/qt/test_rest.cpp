// The tick rests while the board is still, on the Qt window and its real QTimer: the shared cases
// of rest_cases.h, and the wake of the window's first showing.
#include <QAction>

#include "form_fixture.h"
#include "known_board.h"
#include "rest_cases.h"

namespace porune::testing {
namespace {

class QtRest : public EditionCases<FormTest, RestEdition> {
 protected:
  void SetUp() override {
    EditionCases::SetUp();
    SetBoard(*form, kPairBoard);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->Timer1.SetEnabled(true);  // the fixture holds it; these tests run the real one
    ASSERT_TRUE(WaitUntil([&] { return !form->Timer1.Enabled(); }))
        << "the tick never rested over a still board";
  }

  bool TimerRunning() override { return form->Timer1.Enabled(); }
  int TimerInterval() override { return form->Timer1.Interval(); }
  void PressCell(int x, int y) override {
    const QPoint at(kFrame + x * kCellWidth + 18, kFrame + y * kCellPitch + 20);
    QTest::mousePress(form->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(form->windowHandle(), Qt::LeftButton, {}, at);
  }
  bool ShowsTile(int x, int y, bool selected) override {
    const QImage tile = OnGreen(form->Board[x][y].Kind);
    return FirstDifferentRow(Shown(), x, y, selected ? Inverted(tile) : tile, 0, 45) == -1;
  }
  bool ShowsGreen(int x, int y) override {
    return Shown().pixelColor(x, y) == ToQColor(kBoardGreen);
  }
  bool Until(const std::function<bool()>& done) override { return WaitUntil(done); }
  void HandleQueued() override { QCoreApplication::processEvents(); }
  void PickGiveUp() override { form->Giveup->trigger(); }
  void AnswerNoMoves(bool again, std::function<void()> behind, bool& answered) override {
    answer_ = std::make_unique<WhenShown>(OverDlg, [this, again, behind, &answered] {
      WaitUntil([&] { return !form->Timer1.Enabled(); });  // the tick rests behind it
      behind();
      answered = true;
      QTest::mouseClick(again ? OverDlg->Button1 : OverDlg->Button2, Qt::LeftButton);
    });
  }
  bool NoMovesDialogUp() override { return OverDlg->isVisible(); }
  bool WindowGone() override { return !form->isVisible() && !OverDlg->isVisible(); }

  std::unique_ptr<WhenShown> answer_;
};

TEST_P(QtRest, Rests) {
  GetParam().run(*this);
}
INSTANTIATE_TEST_SUITE_P(Cases, QtRest, ::testing::ValuesIn(RestCases()), CaseName<RestEdition>);

// The window's first showing wakes a tick that rested before it (its screen may want another
// density), which draws the board for the screen it is on and rests again.
using ShowTest = FormTest;
TEST_F(ShowTest, TheFirstShowingWakesARestingTick) {
  ASSERT_FALSE(form->Timer1.Enabled());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  ASSERT_TRUE(form->Timer1.Enabled()) << "showing the window did not wake the tick";
  ASSERT_TRUE(WaitUntil([&] { return !Shown().isNull() && !form->Timer1.Enabled(); }))
      << "the shown window's board was never drawn with the tick at rest";
  EXPECT_EQ(FirstDifferentRow(Shown(), 0, 0, OnGreen(form->Board[0][0].Kind), 0, 45), -1);
}

}  // namespace
}  // namespace porune::testing
