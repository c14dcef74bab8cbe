// The shared table of board pixel cases, run against the Windows window: the board control's
// picture, the renderer's hidden buffer, and what the window shows on the screen after its paint,
// against the tile pictures read straight from the decoded strip; and the ticks that resolve a
// finished game.
#include <string>

#include "board_pictures.h"
#include "board_pixel_cases.h"
#include "form_fixture.h"

namespace porune::testing {
namespace {

using board_pixel_cases::kEmpty;

// Where two pictures of the same size first differ, as "x,y", or "" when they are the same.
std::string FirstDifference(const Picture& shown, const Picture& expected) {
  GdiFlush();
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * shown.Width() + x;
      if ((shown.Bits()[at] & 0x00FFFFFFu) != (expected.Bits()[at] & 0x00FFFFFFu))
        return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

// What the board control shows on the screen: its window's pixels, read back after its paint.
void ReadWindow(HWND window, Picture& picture) {
  UpdateWindow(window);
  HDC dc = GetDC(window);
  BitBlt(picture.Canvas(), 0, 0, picture.Width(), picture.Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
  GdiFlush();
}

class BoardTest : public EditionCases<FormTest, EditionBoard> {
 protected:
  bool Shows() override { return form->View->GetPicture() != nullptr; }
  int ShownWidth() override { return form->View->GetPicture()->Width(); }
  int ShownHeight() override { return form->View->GetPicture()->Height(); }
  std::uint32_t Shown(int x, int y) override { return FormTest::Shown(x, y) & 0xFFFFFFu; }
  std::uint32_t OnGreen(std::int32_t kind, int col, int row) override {
    return tiles_.OnGreen(kind, col, row);
  }

  void Show() override { form->Show(); }
  bool HasBack() override { return form->Back->GetPicture() != nullptr; }
  std::uint32_t BackPixel(int x, int y) override {
    GdiFlush();
    return form->Back->GetPicture()->Pixel(x, y) & 0xFFFFFFu;
  }
  void SetBackPixel(int x, int y, std::uint32_t rgb) override {
    Picture& back = *form->Back->GetPicture();
    GdiFlush();
    back.Bits()[static_cast<std::size_t>(y) * back.Width() + x] = rgb;
  }
  // A paint of one pixel just before: the tick's own drawing onto the screen is not held to it.
  void TickOnScreen() override {
    const HWND view = form->View->Handle();
    const RECT corner{0, 0, 1, 1};
    InvalidateRect(view, &corner, FALSE);
    UpdateWindow(view);
    FormTest::Tick();
  }
  std::string ScreenUnlikeWholeDrawing(const TCell (&board)[kColumns][kRows]) override {
    const Picture& back = *form->Back->GetPicture();
    Picture shown(back.Width(), back.Height()), expected(back.Width(), back.Height());
    ReadWindow(form->View->Handle(), shown);
    DrawWhole(board, *form->HaiPic, CellPlaces::ForDpi(form->Dpi()), expected);
    return FirstDifference(shown, expected);
  }

 private:
  TilePixels tiles_;
};

class Win32BoardTest : public BoardTest {};

TEST_P(Win32BoardTest, Shows) {
  GetParam().run(*this);
}
INSTANTIATE_TEST_SUITE_P(Cases, Win32BoardTest, ::testing::ValuesIn(BoardPixelCases()),
                         CaseName<EditionBoard>);

TEST_F(BoardTest, FinishedGameWaitsForTheLastFrameThenDealsAfterThePause) {
  auto board = kEmpty;
  board[0][0] = '~';
  SetBoard(*form, board);
  form->GameState = gsCleared;
  form->GameEndPending = true;
  for (int tick = 1; tick <= 4; ++tick) {
    Tick();
    ASSERT_TRUE(form->GameEndPending) << "tick " << tick;
  }
  const DWORD before = GetTickCount();
  Tick();  // nothing vanishes any more: the pause, then a new deal
  EXPECT_GE(GetTickCount() - before, 250u);
  EXPECT_FALSE(form->GameEndPending);
  EXPECT_EQ(form->WinStreak, 1);
  EXPECT_EQ(form->Board[0][0].State, tsPresent);
}

TEST_F(BoardTest, PendingEndOnABoardAlreadyShownIsResolvedAtTheNextTick) {
  SetBoard(*form, kEmpty);
  Tick();
  form->GameState = gsCleared;
  form->GameEndPending = true;
  Tick();  // the same board as before: nothing to draw, but the end is resolved
  EXPECT_FALSE(form->GameEndPending);
  EXPECT_EQ(form->WinStreak, 1);
  Tick();
  EXPECT_EQ(
      board_pixel_cases::FirstDifferentRow(*this, 0, 0, form->Board[0][0].Kind, 0, kCellPitch - 1),
      -1)
      << "the new deal is shown at the next tick";
}

}  // namespace
}  // namespace porune::testing
