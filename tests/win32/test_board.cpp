// The tick's picture of the board, pixel for pixel against the tile pictures read straight from
// the decoded strip: every tile down to its band, front edges over empty cells, the selected
// tile inverted, tiles crumbling away, and the empty board.
#include <cstring>
#include <string>
#include <vector>

#include "board_renderer.h"
#include "form_fixture.h"
#include "picture.h"
#include "picture_strip.h"
#include "played_game.h"
#include "scaled_art.h"

namespace porune::testing {
namespace {

const std::vector<std::string> kEmpty(8, "..................");

// Every cell holds a tile; neighbours differ so that a band shifted by a row would show.
const std::vector<std::string> kFull = {
    "0123456789abcdefgh", "ijklmnopqrstuvwxyz", "ABCDEF0123456789ab", "cdefghijklmnopqrst",
    "uvwxyzABCDEF012345", "6789abcdefghijklmn", "opqrstuvwxyzABCDEF", "0123456789abcdefgh",
};

class BoardTest : public FormTest {
 protected:
  // The first pixel row in [firstRow, lastRow] of cell (x, y) that differs from picture `kind`
  // on green (inverted when asked), or -1 when all agree.
  int FirstDifferentRow(int x, int y, std::int32_t kind, int firstRow, int lastRow,
                        bool inverted = false) const {
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int col = 0; col < kCellWidth; ++col) {
        std::uint32_t expected = tiles_.OnGreen(kind, col, row);
        if (inverted) expected ^= 0x00FFFFFFu;
        if (Shown(x * kCellWidth + col, y * kCellPitch + row) != expected) return row;
      }
    }
    return -1;
  }
  TilePixels tiles_;
};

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

// A whole drawing of `board` (a copy: drawing moves its vanishing tiles on) into `picture`.
void DrawWhole(const TCell (&board)[kColumns][kRows], const PictureStrip& strip,
               const CellPlaces& places, HBRUSH green, Picture& picture) {
  TCell copy[kColumns][kRows];
  std::memcpy(copy, board, sizeof copy);
  DrawBoard(picture.Canvas(), picture.Width(), picture.Height(), green, strip, copy, places);
}

// What the board control shows on the screen: its window's pixels, read back after its paint.
void ReadWindow(HWND window, Picture& picture) {
  UpdateWindow(window);
  HDC dc = GetDC(window);
  BitBlt(picture.Canvas(), 0, 0, picture.Width(), picture.Height(), dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
  GdiFlush();
}

// Tick by tick over a played game, what the window shows, onto which a tick copies only the
// rectangles it drew anew, is what a whole drawing of the same board gives, pixel for pixel.
// A mark left in Back in a cell that only the new deal changes shows which ticks drew the whole
// board; it is taken out again before the window paints.
TEST_F(BoardTest, EveryTickOfAPlayedGameShowsWhatAWholeDrawingWould) {
  form->Show();
  SetBoard(*form, kPlayedBoard);
  const CellPlaces places = CellPlaces::ForDpi(form->Dpi());
  const HWND view = form->View->Handle();
  const int markX = places.left[17] + 5, markY = 5;
  constexpr std::uint32_t kMark = 0x010203;
  HBRUSH green = CreateSolidBrush(ToColorRef(kBoardGreen));
  for (const PlayStep& step : PlayedGame()) {
    SCOPED_TRACE(step.what);
    step.act(*form);
    TCell before[kColumns][kRows];
    std::memcpy(before, form->Board, sizeof before);
    Picture* back = form->Back->GetPicture();
    std::uint32_t unmarked = 0;
    if (back != nullptr) {
      GdiFlush();
      unmarked = back->Bits()[markY * back->Width() + markX];
      back->Bits()[markY * back->Width() + markX] = kMark;
    }
    // A paint of one pixel just before: the tick's own drawing onto the screen is not held to it.
    const RECT corner{0, 0, 1, 1};
    InvalidateRect(view, &corner, FALSE);
    UpdateWindow(view);
    Tick();
    back = form->Back->GetPicture();
    const bool marked = back->Pixel(markX, markY) == kMark;
    EXPECT_EQ(!marked, step.whole);
    if (marked) back->Bits()[markY * back->Width() + markX] = unmarked;
    Picture shown(back->Width(), back->Height()), expected(back->Width(), back->Height());
    ReadWindow(view, shown);
    DrawWhole(before, *form->HaiPic, places, green, expected);
    EXPECT_EQ(FirstDifference(shown, expected), "");
  }
  EXPECT_FALSE(form->GameEndPending);
  DeleteObject(green);
}

// The same at densities whose places round differently from cell to cell: the renderer's partial
// drawing into a buffer against a whole drawing of the same board.
TEST(BoardRendererTest, RedrawnRectanglesMatchAWholeDrawingAtEveryDensity) {
  HBRUSH green = CreateSolidBrush(ToColorRef(kBoardGreen));
  for (const int dpi : {96, 120, 168, 192}) {
    SCOPED_TRACE(dpi);
    const CellPlaces places = CellPlaces::ForDpi(dpi);
    std::vector<Pixels> art = LoadPngResources(ArtNamesForDpi(dpi));
    const PictureStrip strip(
        ArtForDpi(std::move(art[0]), kPictureCount, kCellWidth, kTileHeight, dpi), places.tileWidth,
        places.tileHeight);
    const int width = ScaleForDpi(kBoardWidth, dpi), height = ScaleForDpi(kBoardHeight, dpi);
    Picture back(width, height), expected(width, height);
    Fixture fixture;
    Game& game = fixture.game;
    SetBoard(game, kPlayedBoard);
    DrawnBoard drawn;
    BoardChanges changes;
    for (const PlayStep& step : PlayedGame()) {
      SCOPED_TRACE(step.what);
      step.act(game);
      DrawWhole(game.Board, strip, places, green, expected);
      drawn.Compare(game.Board, changes);
      ASSERT_EQ(changes.whole, step.whole);
      if (changes.whole) {
        DrawBoard(back.Canvas(), width, height, green, strip, game.Board, places);
      } else {
        DrawBoardChanges(back, green, strip, game.Board, changes, places);
      }
      ASSERT_EQ(FirstDifference(back, expected), "");
    }
  }
  DeleteObject(green);
}

TEST_F(BoardTest, WindowShowsNoBoardUntilTheFirstTickThenTheEmptyBoardIsOneGreenField) {
  EXPECT_EQ(form->View->GetPicture(), nullptr);
  SetBoard(*form, kEmpty);
  Tick();
  ASSERT_NE(form->View->GetPicture(), nullptr);
  for (int y = 0; y < kBoardHeight; ++y) {
    for (int x = 0; x < kBoardWidth; ++x)
      ASSERT_EQ(Shown(x, y), kGreen) << x << "," << y;
  }
}

TEST_F(BoardTest, FullBoardShowsEachTileDownToItsBandAndRowSevenWhole) {
  SetBoard(*form, kFull);
  Tick();
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const int lastRow = y == kRows - 1 ? kTileHeight - 1 : kCellPitch - 1;
      EXPECT_EQ(FirstDifferentRow(x, y, form->Board[x][y].Kind, 0, lastRow), -1) << x << "," << y;
    }
  }
  EXPECT_EQ(Shown(100, kBoardHeight - 1), kGreen);  // row 7's transparent last pixel row
}

TEST_F(BoardTest, TileAboveAnEmptyCellShowsItsFrontEdgeAndOneGreenRow) {
  auto board = kEmpty;
  board[2][3] = '5';  // cell (3, 2), with (3, 3) empty below it
  SetBoard(*form, board);
  Tick();
  EXPECT_EQ(FirstDifferentRow(3, 2, 5, 0, kTileHeight - 1), -1);
  EXPECT_EQ(Shown(3 * kCellWidth + 10, 2 * kCellPitch + 53), kGreen);
}

TEST_F(BoardTest, SelectedTileIsInvertedOverItsWholeRectangleOrOnlyItsBand) {
  struct Case {
    const char* what;
    int x, y;
    bool tileBelow;
  };
  const Case cases[] = {
      {"row 7", 4, 7, false}, {"above an empty cell", 9, 3, false}, {"above a tile", 2, 1, true}};
  for (const Case& c : cases) {
    auto board = kEmpty;
    board[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] = '7';
    if (c.tileBelow) board[static_cast<std::size_t>(c.y + 1)][static_cast<std::size_t>(c.x)] = '8';
    SetBoard(*form, board);
    Select(*form, c.x, c.y);
    Tick();
    if (c.tileBelow) {
      EXPECT_EQ(FirstDifferentRow(c.x, c.y, 7, 0, kCellPitch - 1, true), -1) << c.what;
      EXPECT_EQ(FirstDifferentRow(c.x, c.y + 1, 8, 0, kTileHeight - 1), -1)
          << c.what << ": the tile below lies over the inverted rectangle";
    } else {
      EXPECT_EQ(FirstDifferentRow(c.x, c.y, 7, 0, kTileHeight - 1, true), -1) << c.what;
      for (int col = 0; col < kCellWidth; ++col) {
        ASSERT_EQ(Shown(c.x * kCellWidth + col, c.y * kCellPitch + 53), 0xFFAFFFu) << c.what;
      }
    }
    form->Board[c.x][c.y].State = tsPresent;  // deselected: normal colours from the next tick
    form->HasSelection = false;
    Tick();
    EXPECT_EQ(FirstDifferentRow(c.x, c.y, 7, 0, kCellPitch - 1), -1) << c.what;
  }
}

TEST_F(BoardTest, RemovedTileShowsFourFramesThenTheBackground) {
  auto board = kEmpty;
  board[7][5] = '~';  // cell (5, 7) vanishing from frame 42
  SetBoard(*form, board);
  for (std::int32_t frame = kFirstVanishFrame; frame <= kLastVanishFrame; ++frame) {
    Tick();
    EXPECT_EQ(FirstDifferentRow(5, 7, frame, 0, kTileHeight - 1), -1) << "frame " << frame;
  }
  EXPECT_EQ(form->Board[5][7].State, tsEmpty);
  Tick();
  EXPECT_EQ(FirstDifferentRow(5, 7, kLastVanishFrame, 0, kTileHeight - 1), -1)
      << "frame 45 draws nothing, so the empty cell looks the same";
  EXPECT_EQ(Shown(5 * kCellWidth + 18, 7 * kCellPitch + 20), kGreen);
}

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
  EXPECT_EQ(FirstDifferentRow(0, 0, form->Board[0][0].Kind, 0, kCellPitch - 1), -1)
      << "the new deal is shown at the next tick";
}

}  // namespace
}  // namespace porune::testing
