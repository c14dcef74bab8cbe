// The main window: its first title and layout, and how presses on the board reach the game.
#include <QAction>
#include <QMenu>

#include "form_fixture.h"

namespace porune::testing {
namespace {

// Fixture for tests that need real input: the window must be shown and exposed first, because
// windowHandle() is null until the native window exists. The board is then set to a known full
// one, so a press on any cell can select a tile.
class PressTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    SetBoard(*form, kFullBoard);
  }
  // A press as the window system delivers it, at a pixel of the board.
  void Press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
    // Sent to the window and not to the board control, so Qt itself finds the control under the
    // pointer and applies modal blocking. The offset is the frame: board pixel (0, 0) is window
    // pixel (32, 32).
    QTest::mousePress(form->windowHandle(), button, modifiers, at + QPoint(32, 32));
    QTest::mouseRelease(form->windowHandle(), button, modifiers, at + QPoint(32, 32));
  }
  // The cell the last press selected, or (-1, -1) when nothing is selected; then deselects.
  QPoint TakeSelection() {
    if (!form->HasSelection) return {-1, -1};
    const QPoint cell(form->SelX, form->SelY);
    // Clicking the selected cell again deselects it. Without this the next press would meet a tile
    // already selected instead of starting afresh. The cell is copied first, so the result does
    // not depend on what ClickCell does to SelX and SelY.
    form->ClickCell(form->SelX, form->SelY);
    return cell;
  }
};

// Uses FormTest, not PressTest, because the window must not have been shown yet.
TEST_F(FormTest, FirstTitleShowsAStreakOfZeroBeforeTheWindowShows) {
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("ポルネ　　連勝 0"));
  EXPECT_EQ(form->WinStreak, 0);
  EXPECT_EQ(form->GameState, gsPlaying);
}

TEST_F(FormTest, WindowIsAFixedFrameAroundTheBoard) {
  // The frame is 32 on each side: 32 + 648 + 32 = 712 and 32 + 376 + 32 = 440. The board is 18
  // columns of 36, and seven row steps of 46 plus one whole tile of 54.
  EXPECT_EQ(form->size(), QSize(712, 440));
  EXPECT_EQ(form->minimumSize(), form->maximumSize());
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(form->View->geometry(), QRect(32, 32, 648, 376));
  EXPECT_EQ(form->Back->geometry(), QRect(32, 32, 648, 376));
  EXPECT_TRUE(form->Back->isHidden());
  // The strips meet without overlapping: top and bottom take the full width, and the sides fill
  // the 376 rows between them, from 32 to 408.
  EXPECT_EQ(form->Image1->geometry(), QRect(0, 0, 712, 32));
  EXPECT_EQ(form->Image2->geometry(), QRect(0, 32, 32, 376));
  EXPECT_EQ(form->Image3->geometry(), QRect(0, 408, 712, 32));
  EXPECT_EQ(form->Image4->geometry(), QRect(680, 32, 32, 376));
  EXPECT_EQ(form->Image1->Picture().size(), QSize(712, 32));
  EXPECT_EQ(form->Image2->Picture().size(), QSize(32, 376));
  EXPECT_TRUE(form->View->Shown().isNull()) << "no picture before the first tick";
  EXPECT_EQ(form->Timer1.Interval(), 30);
  const auto items = form->PopupMenu1->actions();
  // Stops the test on a wrong count, since the lines below index both items.
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0]->text(), QStringLiteral("ギブアップ"));
  EXPECT_EQ(items[1]->text(), QStringLiteral("ヒント"));
}

TEST_F(FormTest, CreationStartsTheTick) {
  // A second window is made because the fixture holds the timer of its own.
  TForm1 fresh;
  EXPECT_TRUE(fresh.Timer1.Enabled());
}

TEST_F(PressTest, LeftPressSelectsTheCellUnderThePointer) {
  struct Case {
    QPoint pixel;
    QPoint cell;
  };
  // The column is x / 36 and the row y / 46, rounded down, so (35, 45) is still cell (0, 0) and
  // (36, 46) is (1, 1). The last row is taller: 368 / 46 would be 8, but it counts as row 7.
  const Case cases[] = {
      {{0, 0}, {0, 0}},     {{647, 375}, {17, 7}}, {{36, 46}, {1, 1}},   {{35, 45}, {0, 0}},
      {{100, 321}, {2, 6}}, {{100, 322}, {2, 7}},  {{100, 367}, {2, 7}}, {{100, 368}, {2, 7}},
  };
  for (const Case& c : cases) {
    Press(Qt::LeftButton, c.pixel);
    EXPECT_EQ(TakeSelection(), c.cell) << c.pixel.x() << "," << c.pixel.y();
  }
  // Covers all 54 pixel rows of the bottom tile, 322 to 375, of which the last 8 lie beyond the
  // usual step of 46.
  for (int y = 322; y <= 375; ++y) {
    Press(Qt::LeftButton, {600, y});
    ASSERT_EQ(TakeSelection(), QPoint(16, 7)) << y;
  }
}

TEST_F(PressTest, ModifiersAreIgnored) {
  for (const auto modifiers : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
    Press(Qt::LeftButton, {200, 100}, modifiers);
    EXPECT_EQ(TakeSelection(), QPoint(5, 2));
  }
}

TEST_F(PressTest, LowerEdgeOfATileAboveAnEmptyCellGoesToTheEmptyCell) {
  // The tile at (4, 0) is 54 tall but rows are 46 apart, so its lower edge shows inside the
  // emptied cell (4, 1). Presses there count for the empty cell and select nothing; y = 45 is the
  // last row that reaches the tile.
  form->Board[4][1].State = tsEmpty;
  for (int y = 46; y <= 52; ++y) {
    Press(Qt::LeftButton, {4 * 36 + 10, y});
    EXPECT_EQ(TakeSelection(), QPoint(-1, -1)) << y;
  }
  Press(Qt::LeftButton, {4 * 36 + 10, 45});
  EXPECT_EQ(TakeSelection(), QPoint(4, 0));
}

TEST_F(PressTest, DoubleClickSelectsAndDeselects) {
  // The count is needed because the end state, nothing selected and the tile present, would look
  // the same had no press arrived. Pixel (50, 50) is cell (1, 1): the first press selects it, the
  // second deselects it.
  int presses = 0;
  QObject::connect(form->View, &ImageControl::MouseDown, form.get(), [&] { ++presses; });
  QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, QPoint(32 + 50, 32 + 50));
  EXPECT_EQ(presses, 2);
  EXPECT_FALSE(form->HasSelection);
  EXPECT_EQ(form->Board[1][1].State, tsPresent);
}

TEST_F(PressTest, RightAndMiddlePressesLeaveTheGameAloneAndRightReleaseOpensTheMenu) {
  QTest::mousePress(form->windowHandle(), Qt::MiddleButton, {}, QPoint(100, 100));
  QTest::mouseRelease(form->windowHandle(), Qt::MiddleButton, {}, QPoint(100, 100));
  EXPECT_FALSE(form->HasSelection);
  EXPECT_FALSE(form->PopupMenu1->isVisible());

  QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, QPoint(100, 100));
  EXPECT_FALSE(form->HasSelection);
  EXPECT_FALSE(form->PopupMenu1->isVisible()) << "the menu waits for the release";
  QTest::mouseRelease(form->windowHandle(), Qt::RightButton, {}, QPoint(100, 100));
  EXPECT_TRUE(form->PopupMenu1->isVisible());
  // Closed by hand so that the check on the frame strip starts with no menu open.
  form->PopupMenu1->hide();

  // A frame strip has no menu.
  QTest::mousePress(form->windowHandle(), Qt::RightButton, {}, QPoint(10, 10));
  QTest::mouseRelease(form->windowHandle(), Qt::RightButton, {}, QPoint(10, 10));
  EXPECT_FALSE(form->PopupMenu1->isVisible());
}

TEST_F(PressTest, GiveupItemMakesEveryTileVanish) {
  form->Giveup->trigger();
  // Two opposite corners stand for the whole board. No tick runs in between, and drawing is what
  // turns vanishing tiles into empty ones, so they are still tsVanishing here.
  EXPECT_EQ(form->Board[0][0].State, tsVanishing);
  EXPECT_EQ(form->Board[17][7].State, tsVanishing);
  EXPECT_TRUE(form->GameEndPending);
}

// While a dialog is up the main window takes no input: a press on the board does nothing.
TEST_F(PressTest, BoardTakesNoPressWhileTheHintDialogIsUp) {
  // Makes a pair for the hint: two tiles of kind 1 in the top row with only an empty cell between
  // them. Columns 0 and 2 are shown counting from one, hence "1" and "3" below.
  form->Board[0][0].Kind = 1;
  form->Board[1][0].State = tsEmpty;
  form->Board[2][0].Kind = 1;
  // Starts as true so that the test fails if the callback never runs.
  bool selectedMeanwhile = true;
  // Set up before the trigger, which comes back only after the dialog has been answered. The press
  // at (200, 200) would select cell (5, 4) if the main window took it.
  WhenShown answer(HintDlg, [&] {
    Press(Qt::LeftButton, {200, 200});
    selectedMeanwhile = form->HasSelection;
    QTest::mouseClick(HintDlg->Button1, Qt::LeftButton);
  });
  form->Hint->trigger();
  EXPECT_TRUE(answer.done);
  EXPECT_FALSE(selectedMeanwhile);
  EXPECT_EQ(HintDlg->X1->text(), QStringLiteral("1"));
  EXPECT_EQ(HintDlg->X2->text(), QStringLiteral("3"));
}

}  // namespace
}  // namespace porune::testing
