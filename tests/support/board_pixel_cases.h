// What an edition's window shows of the board, pixel for pixel, as one table of cases that each
// edition's suite runs against its own window: the pixels only a platform can get wrong (its
// pictures through their masks, its inversion, its background) and its present of a partial
// redraw to the screen. That a partial redraw equals a whole one at every density is the shared
// drawing's, checked once in tests/frontend/.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "board_drawing.h"
#include "edition_cases.h"
#include "layout.h"
#include "played_game.h"
#include "support.h"

namespace porune::testing {

// What a case asks of an edition's window, its tick held still. Pixels are 0xRRGGBB, in the
// board picture's own pixels; the window runs at one device pixel per logical one.
class EditionBoard : public EditionWindow {
 public:
  // The picture the board control shows, once a tick has drawn one.
  virtual bool Shows() = 0;
  virtual int ShownWidth() = 0;
  virtual int ShownHeight() = 0;
  virtual std::uint32_t Shown(int x, int y) = 0;
  // Pixel (col, row) of picture `kind` of the strip drawn through its mask onto the board green.
  virtual std::uint32_t OnGreen(std::int32_t kind, int col, int row) = 0;

  // For the played game on the screen: the window shown; the hidden buffer a tick draws into
  // (absent before the first tick), read and marked; a tick as it reaches the screen; and where
  // what the screen shows first differs from a whole drawing of `board`, "" where nowhere.
  virtual void Show() = 0;
  virtual bool HasBack() = 0;
  virtual std::uint32_t BackPixel(int x, int y) = 0;
  virtual void SetBackPixel(int x, int y, std::uint32_t rgb) = 0;
  virtual void TickOnScreen() = 0;
  virtual std::string ScreenUnlikeWholeDrawing(const TCell (&board)[kColumns][kRows]) = 0;
};

inline constexpr std::uint32_t kBoardGreenRgb =
    std::uint32_t{kBoardGreen.r} << 16 | std::uint32_t{kBoardGreen.g} << 8 | kBoardGreen.b;

namespace board_pixel_cases {

inline const std::vector<std::string> kEmpty(kRows, std::string(kColumns, '.'));

// Every cell holds a tile; neighbours differ so that a band shifted by a row would show.
inline const std::vector<std::string> kAllKinds = {
    "0123456789abcdefgh", "ijklmnopqrstuvwxyz", "ABCDEF0123456789ab", "cdefghijklmnopqrst",
    "uvwxyzABCDEF012345", "6789abcdefghijklmn", "opqrstuvwxyzABCDEF", "0123456789abcdefgh",
};

// The first pixel row in [firstRow, lastRow] of cell (x, y) that differs from picture `kind` on
// green (inverted when asked), or -1 when all agree.
inline int FirstDifferentRow(EditionBoard& e, int x, int y, std::int32_t kind, int firstRow,
                             int lastRow, bool inverted = false) {
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = 0; col < kCellWidth; ++col) {
      std::uint32_t expected = e.OnGreen(kind, col, row);
      if (inverted) expected ^= 0xFFFFFFu;
      if (e.Shown(x * kCellWidth + col, y * kCellPitch + row) != expected) return row;
    }
  }
  return -1;
}

// Tick by tick over a played game, what the window shows, onto which a tick presents only the
// rectangles it drew anew, is what a whole drawing of the same board gives, pixel for pixel. A
// mark left in the hidden buffer in a cell that only the new deal changes shows which ticks drew
// the whole board; it is taken out again before the screen is read.
inline void PlayedGameOnTheScreen(EditionBoard& e) {
  Game& game = e.Playing();
  e.Show();
  SetBoard(game, kPlayedBoard);
  const int markX = 17 * kCellWidth + 5, markY = 5;
  constexpr std::uint32_t kMark = 0x010203;
  for (const PlayStep& step : PlayedGame()) {
    SCOPED_TRACE(step.what);
    step.Play(game);
    TCell before[kColumns][kRows];
    std::memcpy(before, game.Board, sizeof before);
    std::uint32_t unmarked = 0;
    if (e.HasBack()) {
      unmarked = e.BackPixel(markX, markY);
      e.SetBackPixel(markX, markY, kMark);
    }
    e.TickOnScreen();
    const bool marked = e.BackPixel(markX, markY) == kMark;
    EXPECT_EQ(!marked, step.whole);
    if (marked) e.SetBackPixel(markX, markY, unmarked);
    EXPECT_EQ(e.ScreenUnlikeWholeDrawing(before), "");
  }
  EXPECT_FALSE(game.GameEndPending);
}

// No board shows until the first tick; then the empty board is one green field of the board's
// size.
inline void EmptyBoardIsOneGreenField(EditionBoard& e) {
  EXPECT_FALSE(e.Shows());
  SetBoard(e.Playing(), kEmpty);
  e.Tick();
  ASSERT_TRUE(e.Shows());
  ASSERT_EQ(e.ShownWidth(), kBoardWidth);
  ASSERT_EQ(e.ShownHeight(), kBoardHeight);
  for (int y = 0; y < kBoardHeight; ++y) {
    for (int x = 0; x < kBoardWidth; ++x)
      ASSERT_EQ(e.Shown(x, y), kBoardGreenRgb) << x << "," << y;
  }
}

inline void FullBoardShowsEachTileDownToItsBandAndRowSevenWhole(EditionBoard& e) {
  Game& game = e.Playing();
  SetBoard(game, kAllKinds);
  e.Tick();
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const int lastRow = y == kRows - 1 ? kTileHeight - 1 : kCellPitch - 1;
      EXPECT_EQ(FirstDifferentRow(e, x, y, game.Board[x][y].Kind, 0, lastRow), -1) << x << "," << y;
    }
  }
  // Row 7's transparent last pixel row lets the green through on the board's last pixel row.
  EXPECT_EQ(e.Shown(100, kBoardHeight - 1), kBoardGreenRgb);
}

inline void TileAboveAnEmptyCellShowsItsFrontEdgeAndOneGreenRow(EditionBoard& e) {
  auto board = kEmpty;
  board[2][3] = '5';  // cell (3, 2), with (3, 3) empty below it
  SetBoard(e.Playing(), board);
  e.Tick();
  EXPECT_EQ(FirstDifferentRow(e, 3, 2, 5, 0, kTileHeight - 1), -1);
  EXPECT_EQ(e.Shown(3 * kCellWidth + 10, 2 * kCellPitch + 53), kBoardGreenRgb);
}

inline void SelectedTileIsInvertedOverItsWholeRectangleOrOnlyItsBand(EditionBoard& e) {
  Game& game = e.Playing();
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
    SetBoard(game, board);
    Select(game, c.x, c.y);
    e.Tick();
    if (c.tileBelow) {
      EXPECT_EQ(FirstDifferentRow(e, c.x, c.y, 7, 0, kCellPitch - 1, true), -1) << c.what;
      EXPECT_EQ(FirstDifferentRow(e, c.x, c.y + 1, 8, 0, kTileHeight - 1), -1)
          << c.what << ": the tile below lies over the inverted rectangle";
    } else {
      EXPECT_EQ(FirstDifferentRow(e, c.x, c.y, 7, 0, kTileHeight - 1, true), -1) << c.what;
      // The green under the picture's last row shows inverted: red 255, green 175, blue 255.
      for (int col = 0; col < kCellWidth; ++col) {
        ASSERT_EQ(e.Shown(c.x * kCellWidth + col, c.y * kCellPitch + 53), 0xFFAFFFu) << c.what;
      }
    }
    // Once deselected, the next tick shows the tile as it is.
    game.ClickCell(c.x, c.y);
    e.Tick();
    EXPECT_EQ(FirstDifferentRow(e, c.x, c.y, 7, 0, kCellPitch - 1), -1) << c.what;
  }
}

// A pair removed: both tiles crumble through the four frames, and the last frame, which draws
// nothing, leaves the cell as the background.
inline void RemovedPairShowsFourFramesThenTheBackground(EditionBoard& e) {
  Game& game = e.Playing();
  auto board = kEmpty;
  board[7] = "3....3......1....1";  // after the 3s go, the 1s keep the game going
  SetBoard(game, board);
  game.ClickCell(0, 7);
  game.ClickCell(5, 7);
  ASSERT_EQ(game.Board[0][7].State, tsVanishing);
  for (std::int32_t frame = kFirstVanishFrame; frame <= kLastVanishFrame; ++frame) {
    e.Tick();
    EXPECT_EQ(FirstDifferentRow(e, 0, 7, frame, 0, kTileHeight - 1), -1) << "frame " << frame;
    EXPECT_EQ(FirstDifferentRow(e, 5, 7, frame, 0, kTileHeight - 1), -1) << "frame " << frame;
  }
  EXPECT_EQ(game.Board[0][7].State, tsEmpty);
  EXPECT_EQ(game.Board[5][7].State, tsEmpty);
  e.Tick();
  EXPECT_EQ(FirstDifferentRow(e, 0, 7, kLastVanishFrame, 0, kTileHeight - 1), -1)
      << "frame 45 draws nothing, so the empty cell looks the same";
  for (const int x : {0, 5})
    EXPECT_EQ(e.Shown(x * kCellWidth + 18, 7 * kCellPitch + 20), kBoardGreenRgb) << x;
  EXPECT_FALSE(game.GameEndPending);
}

}  // namespace board_pixel_cases

using BoardPixelCase = EditionCase<EditionBoard>;

inline const std::vector<BoardPixelCase>& BoardPixelCases() {
  using namespace board_pixel_cases;
  static const std::vector<BoardPixelCase> cases = {
      {"EveryTickOfAPlayedGameShowsWhatAWholeDrawingWould", PlayedGameOnTheScreen},
      {"EmptyBoardIsOneGreenField", EmptyBoardIsOneGreenField},
      {"FullBoardShowsEachTileDownToItsBandAndRowSevenWhole",
       FullBoardShowsEachTileDownToItsBandAndRowSevenWhole},
      {"TileAboveAnEmptyCellShowsItsFrontEdgeAndOneGreenRow",
       TileAboveAnEmptyCellShowsItsFrontEdgeAndOneGreenRow},
      {"SelectedTileIsInvertedOverItsWholeRectangleOrOnlyItsBand",
       SelectedTileIsInvertedOverItsWholeRectangleOrOnlyItsBand},
      {"RemovedPairShowsFourFramesThenTheBackground", RemovedPairShowsFourFramesThenTheBackground},
  };
  return cases;
}

}  // namespace porune::testing
