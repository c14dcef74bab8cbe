// The tick: what the board shows after each tick, and when a finished game is resolved.
#include <QElapsedTimer>
#include <QString>
#include <QThread>

#include <cstring>

#include "form_fixture.h"
#include "played_game.h"

namespace porune::testing {
namespace {

const std::vector<std::string> kEmpty(8, "..................");

// Every cell holds a tile; neighbours differ so that a band shifted by a row would show.
const std::vector<std::string> kAllKinds = {
    "0123456789abcdefgh", "ijklmnopqrstuvwxyz", "ABCDEF0123456789ab", "cdefghijklmnopqrst",
    "uvwxyzABCDEF012345", "6789abcdefghijklmn", "opqrstuvwxyzABCDEF", "0123456789abcdefgh",
};

// Where two pictures first differ, as "x,y", or "" when they are the same.
std::string FirstDifference(const QImage& shown, const QImage& expected) {
  if (shown.size() != expected.size()) return "sizes differ";
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) != expected.pixel(x, y))
        return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

// A whole drawing of `board` (a copy: drawing moves its vanishing tiles on).
QImage WholeDrawing(const TCell (&board)[kColumns][kRows], const PictureStrip& strip,
                    const BoardGeometry& geometry) {
  TCell copy[kColumns][kRows];
  std::memcpy(copy, board, sizeof copy);
  QImage picture = MakeBoardPicture(geometry);
  QImage pixels(picture.bits(), picture.width(), picture.height(), picture.bytesPerLine(),
                picture.format());
  QPainter painter(&pixels);
  DrawBoard(pixels, painter, strip, copy, geometry);
  return picture;
}

// Tick by tick over a played game, the board shown, of which only the changed cells' rectangles
// were drawn and handed on, is what a whole drawing of the same board gives, pixel for pixel. A
// mark left in Back in a cell that only the new deal changes shows which ticks drew the whole
// board.
TEST_F(FormTest, EveryTickOfAPlayedGameShowsWhatAWholeDrawingWould) {
  SetBoard(*form, kPlayedBoard);
  const QPoint mark(17 * kCellWidth + 5, 5);
  const QRgb markColour = qRgb(1, 2, 3);
  for (const PlayStep& step : PlayedGame()) {
    SCOPED_TRACE(step.what);
    step.act(*form);
    TCell before[kColumns][kRows];
    std::memcpy(before, form->Board, sizeof before);
    QImage& back = form->Back->Picture();
    QRgb under = 0;
    if (!back.isNull()) {
      under = back.pixel(mark);
      back.setPixel(mark, markColour);
    }
    Tick();
    EXPECT_EQ(back.pixel(mark) != markColour, step.whole);
    if (back.pixel(mark) == markColour) back.setPixel(mark, under);  // View shows Back itself
    EXPECT_EQ(FirstDifference(Shown(), WholeDrawing(before, form->HaiPic, BoardGeometry())), "");
  }
  EXPECT_FALSE(form->GameEndPending);
}

// The same at device pixel ratios whose places round differently from cell to cell: the
// renderer's partial drawing into a buffer against a whole drawing of the same board.
TEST(BoardRendererTest, RedrawnRectanglesMatchAWholeDrawingAtEveryRatio) {
  for (qreal ratio : {1.0, 1.25, 1.75, 2.0}) {
    SCOPED_TRACE(ratio);
    const BoardGeometry geometry = BoardGeometry::ForRatio(ratio);
    const PictureStrip strip = PictureStrip::LoadTiles(ratio);
    Fixture fixture;
    Game& game = fixture.game;
    SetBoard(game, kPlayedBoard);
    QImage back = MakeBoardPicture(geometry);
    QImage pixels(back.bits(), back.width(), back.height(), back.bytesPerLine(), back.format());
    QPainter painter(&pixels);
    DrawnBoard drawn;
    BoardChanges changes;
    for (const PlayStep& step : PlayedGame()) {
      SCOPED_TRACE(step.what);
      step.act(game);
      const QImage expected = WholeDrawing(game.Board, strip, geometry);
      const QImage previous = back.copy();
      drawn.Compare(game.Board, changes);
      ASSERT_EQ(changes.whole, step.whole);
      if (changes.whole) {
        DrawBoard(pixels, painter, strip, game.Board, geometry);
      } else {
        DrawBoardChanges(pixels, painter, strip, game.Board, changes, geometry);
        // Every pixel that changed lies in a rectangle handed on.
        for (int y = 0; y < back.height(); ++y) {
          for (int x = 0; x < back.width(); ++x) {
            if (back.pixel(x, y) == previous.pixel(x, y)) continue;
            bool handedOn = false;
            for (int i = 0; i < changes.count && !handedOn; ++i)
              handedOn = !changes.shown[i].Intersect({x, y, x + 1, y + 1}).Empty();
            ASSERT_TRUE(handedOn) << x << "," << y;
          }
        }
      }
      ASSERT_EQ(FirstDifference(back, expected), "");
    }
  }
}

TEST_F(FormTest, EmptyBoardIsOneGreenField) {
  SetBoard(*form, kEmpty);
  Tick();
  ASSERT_EQ(Shown().size(), QSize(648, 376));
  for (int y = 0; y < Shown().height(); ++y) {
    for (int x = 0; x < Shown().width(); ++x) {
      ASSERT_EQ(Shown().pixelColor(x, y), ToQColor(kBoardGreen)) << x << "," << y;
    }
  }
}

TEST_F(FormTest, FullBoardShowsEachTileDownToItsBandAndRowSevenWhole) {
  SetBoard(*form, kAllKinds);
  Tick();
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const QImage tile = OnGreen(form->Board[x][y].Kind);
      const int lastRow = y == kRows - 1 ? kTileHeight - 1 : kCellPitch - 1;
      EXPECT_EQ(FirstDifferentRow(Shown(), x, y, tile, 0, lastRow), -1) << x << "," << y;
    }
  }
  // Row 7's transparent last pixel row lets the green through on the board's last pixel row.
  EXPECT_EQ(Shown().pixelColor(100, 375), ToQColor(kBoardGreen));
}

TEST_F(FormTest, TileAboveAnEmptyCellShowsItsFrontEdgeAndOneGreenRow) {
  auto board = kEmpty;
  board[2][3] = '5';  // cell (3, 2), with (3, 3) empty below it
  SetBoard(*form, board);
  Tick();
  const QImage tile = OnGreen(5);
  EXPECT_EQ(FirstDifferentRow(Shown(), 3, 2, tile, 0, kTileHeight - 1), -1);
  EXPECT_EQ(Shown().pixelColor(3 * 36 + 10, 2 * 46 + 53), ToQColor(kBoardGreen));
}

TEST_F(FormTest, SelectedTileIsInvertedOverItsWholeRectangleOrOnlyItsBand) {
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
    const QImage inverted = Inverted(OnGreen(7));
    if (c.tileBelow) {
      EXPECT_EQ(FirstDifferentRow(Shown(), c.x, c.y, inverted, 0, kCellPitch - 1), -1) << c.what;
      EXPECT_EQ(FirstDifferentRow(Shown(), c.x, c.y + 1, OnGreen(8), 0, kTileHeight - 1), -1)
          << c.what << ": the tile below is drawn over the inverted rectangle";
    } else {
      EXPECT_EQ(FirstDifferentRow(Shown(), c.x, c.y, inverted, 0, kTileHeight - 1), -1) << c.what;
      for (int col = 0; col < kCellWidth; ++col) {
        ASSERT_EQ(Shown().pixelColor(c.x * 36 + col, c.y * 46 + 53), QColor(255, 175, 255))
            << c.what;
      }
    }
    // Once deselected, the next tick shows the tile as it is.
    form->ClickCell(c.x, c.y);
    Tick();
    EXPECT_EQ(FirstDifferentRow(Shown(), c.x, c.y, OnGreen(7), 0, kCellPitch - 1), -1) << c.what;
  }
}

TEST_F(FormTest, RemovedPairShowsFourFramesThenBackground) {
  auto board = kEmpty;
  board[7] = "3....3......1....1";  // after the 3s go, the 1s keep the game going
  SetBoard(*form, board);
  form->ClickCell(0, 7);
  form->ClickCell(5, 7);
  ASSERT_EQ(form->Board[0][7].State, tsVanishing);
  for (std::int32_t frame = 42; frame <= 45; ++frame) {
    Tick();
    const QImage expected = OnGreen(frame);
    EXPECT_EQ(FirstDifferentRow(Shown(), 0, 7, expected, 0, kTileHeight - 1), -1) << frame;
    EXPECT_EQ(FirstDifferentRow(Shown(), 5, 7, expected, 0, kTileHeight - 1), -1) << frame;
  }
  EXPECT_EQ(form->Board[0][7].State, tsEmpty);
  Tick();
  EXPECT_EQ(FirstDifferentRow(Shown(), 0, 7, OnGreen(45), 0, kTileHeight - 1), -1);
  EXPECT_FALSE(form->GameEndPending);
}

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
  form->Timer1->start();
  QThread::msleep(300);  // busy for ten ticks' time: the wait is what this test is about
  QCoreApplication::processEvents();
  EXPECT_EQ(form->Board[2][2].Kind, 43);
  EXPECT_EQ(form->Board[2][2].State, tsVanishing);
}

}  // namespace
}  // namespace porune::testing
