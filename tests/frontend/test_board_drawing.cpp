// The shared drawing on a plain pixel canvas: a tick that redraws only the changed cells leaves
// exactly the pixels of a whole drawing of the same board, at every density the editions draw
// at, whether the strip's row cover is known or not, and hands on every pixel it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>

#include "pixel_canvas.h"
#include "played_game.h"
#include "support.h"

namespace porune::testing {
namespace {

// One edition's board buffer at a density, drawn tick by tick as the editions draw it.
class TickedBoard {
 public:
  TickedBoard(int dpi, bool coverKnown)
      : places_(CellPlaces::ForDpi(dpi)),
        strip_(places_.tileWidth, places_.tileHeight),
        cover_(coverKnown ? strip_.Cover() : StripCover()),
        back_(BoardWidthAt(dpi), BoardHeightAt(dpi), strip_),
        expected_(back_.Width(), back_.Height(), strip_) {}

  const CellPlaces& Places() const { return places_; }

  // One tick over `board`: the whole board or only what changed, then checks that the buffer is
  // what a whole drawing gives, that each rectangle handed on lies within its cell's and that
  // every pixel that changed lies in one of them, and that the board moved on as a whole drawing
  // moves it. Returns whether the tick drew the whole board.
  bool Tick(TCell (&board)[kColumns][kRows]) {
    TCell wholeAfter[kColumns][kRows];
    std::memcpy(wholeAfter, board, sizeof wholeAfter);
    expected_.Fill({0, 0, expected_.Width(), expected_.Height()}, false);
    const bool wholeVanishing = DrawCells(wholeAfter, expected_, places_);
    const std::vector<std::uint32_t> previous = back_.Pixels();
    drawn_.Compare(board, changes_);
    bool vanishing = false;
    if (changes_.whole) {
      back_.Fill({0, 0, back_.Width(), back_.Height()}, false);
      vanishing = DrawCells(board, back_, places_);
    } else {
      vanishing = DrawChangedCells(board, changes_, back_, places_, cover_);
      for (int i = 0; i < changes_.count; ++i) {
        const PixelRect cell = CellRect(places_, changes_.x[i], changes_.y[i]);
        const PixelRect& shown = changes_.shown[i];
        EXPECT_TRUE(shown.Empty() || shown.Intersect(cell) == shown)
            << "cell " << int{changes_.x[i]} << "," << int{changes_.y[i]}
            << " handed on more than its rectangle";
      }
      EXPECT_EQ(FirstUnshownChange(previous), "") << "a changed pixel was not handed on";
    }
    EXPECT_EQ(vanishing, wholeVanishing);
    EXPECT_EQ(std::memcmp(board, wholeAfter, sizeof wholeAfter), 0)
        << "the board moved on otherwise than a whole drawing moves it";
    EXPECT_EQ(FirstDifference(back_, expected_), "") << "first pixel unlike a whole drawing";
    return changes_.whole;
  }

 private:
  std::string FirstUnshownChange(const std::vector<std::uint32_t>& previous) const {
    const std::uint32_t* now = back_.Pixels().data();
    const std::uint32_t* before = previous.data();
    for (std::size_t at = 0; at < previous.size(); ++at) {
      if (now[at] != before[at]) {
        const int x = static_cast<int>(at % static_cast<std::size_t>(back_.Width()));
        const int y = static_cast<int>(at / static_cast<std::size_t>(back_.Width()));
        bool handedOn = false;
        for (int i = 0; i < changes_.count && !handedOn; ++i)
          handedOn = !changes_.shown[i].Intersect({x, y, x + 1, y + 1}).Empty();
        if (!handedOn) return std::to_string(x) + "," + std::to_string(y);
      }
    }
    return "";
  }

  CellPlaces places_;
  TestStrip strip_;
  StripCover cover_;
  PixelCanvas back_, expected_;
  DrawnBoard drawn_;
  BoardChanges changes_;
};

// Each of `densities`, with the strip's row cover known (an opaque piece copied whole) and not
// (every piece drawn layer by layer).
void ForEachDrawing(const std::vector<int>& densities,
                    const std::function<void(TickedBoard&)>& run) {
  for (const int dpi : densities) {
    for (const bool coverKnown : {true, false}) {
      SCOPED_TRACE(::testing::Message() << dpi << " dpi, cover " << (coverKnown ? "known" : "not"));
      TickedBoard drawing(dpi, coverKnown);
      run(drawing);
      if (::testing::Test::HasFailure()) return;  // one density's faults are enough to read
    }
  }
}

TEST(BoardDrawingTest, EveryTickOfAPlayedGameDrawsWhatAWholeDrawingWould) {
  ForEachDrawing(DensitiesInUse(), [](TickedBoard& drawing) {
    Fixture fixture;
    Game& game = fixture.game;
    SetBoard(game, kPlayedBoard);
    for (const PlayStep& step : PlayedGame()) {
      SCOPED_TRACE(step.what);
      step.Play(game);
      EXPECT_EQ(drawing.Tick(game.Board), step.whole);
    }
  });
}

// Cells changed at random, a few at a time and now and then many, into every state: selections
// side by side and one above another, tiles vanishing next to selected ones, frames begun in
// the middle of their run; at each density whose places round.
TEST(BoardDrawingTest, RandomChangesDrawWhatAWholeDrawingWould) {
  std::mt19937 random(20270104);
  ForEachDrawing(DensitiesThatRound(), [&random](TickedBoard& drawing) {
    TCell board[kColumns][kRows];
    for (auto& column : board) {
      for (TCell& cell : column)
        cell = TCell{static_cast<std::int32_t>(random() % kTileKinds), tsPresent};
    }
    drawing.Tick(board);
    for (int step = 0; step < 24; ++step) {
      SCOPED_TRACE(::testing::Message() << "step " << step);
      const int changes = step % 8 == 7 ? 80 : 1 + static_cast<int>(random() % 6);
      for (int i = 0; i < changes; ++i) {
        TCell& cell = board[random() % kColumns][random() % kRows];
        switch (random() % 5) {
          case 0:
            cell.State = tsEmpty;
            break;
          case 1:
            cell = TCell{static_cast<std::int32_t>(random() % kTileKinds), tsPresent};
            break;
          case 2:
            cell.State = cell.State == tsEmpty ? tsPresent : tsSelected;
            break;
          case 3:
            cell = TCell{kFirstVanishFrame + static_cast<std::int32_t>(random() % 4), tsVanishing};
            break;
          default:
            if (cell.State == tsSelected) cell.State = tsPresent;
            break;
        }
      }
      drawing.Tick(board);
    }
  });
}

// Everything full of distinct tiles, so that whatever shows through a clear or mixed row is a
// neighbour's picture.
const std::vector<std::string> kDistinct = {
    "0123456789abcdefgh", "ijklmnopqrstuvwxyz", "ABCDEF0123456789ab", "cdefghijklmnopqrst",
    "uvwxyzABC.EF012345", "6789abcdefghijklmn", "opqrstuvwxyzABCDEF", "0123456789abcdefgh",
};

// Cell (x, y) set to a kind (kSame keeps its own) and a state.
struct Edit {
  std::int32_t x, y, kind;
  std::uint8_t state;
};
constexpr std::int32_t kSame = -1;

// A change to kDistinct, drawn after a whole drawing of it.
struct EdgeCase {
  const char* what;
  std::vector<Edit> edits;
};

const std::vector<EdgeCase>& EdgeCases() {
  constexpr std::int32_t kFirst = kFirstVanishFrame;
  static const std::vector<EdgeCase> cases = {
      {"a tile taken away between neighbours whose pictures reach into its place",
       {{6, 2, kSame, tsEmpty}}},
      {"a tile put back between them", {{9, 4, 7, tsPresent}}},
      {"a tile selected: its inversion over the neighbours showing through it",
       {{6, 2, kSame, tsSelected}}},
      {"a selected tile's neighbour above changes beneath the inversion",
       {{6, 3, kSame, tsSelected}, {6, 2, 20, tsPresent}}},
      {"the selection above an empty cell, inverting down to its last row",
       {{9, 3, kSame, tsSelected}}},
      {"a selected tile's neighbours to the left and right change",
       {{6, 5, kSame, tsSelected}, {5, 5, 1, tsPresent}, {7, 5, kSame, tsEmpty}}},
      {"a tile vanishing beside a selected one",
       {{3, 6, kSame, tsSelected}, {4, 6, kFirst, tsVanishing}}},
      {"a pair crumbling one above the other",
       {{12, 3, kFirst, tsVanishing}, {12, 4, kFirst, tsVanishing}}},
      {"the last frame, clear throughout, over a tile and under one",
       {{2, 5, kLastVanishFrame, tsVanishing}}},
      {"the lowest row's tiles, whose last pixel row is the board's",
       {{0, 7, kSame, tsEmpty}, {17, 7, kSame, tsSelected}}},
  };
  return cases;
}

// Each case's change, then the ticks that let every frame run out, at each density whose places
// round.
TEST(BoardDrawingTest, EdgeCasesDrawWhatAWholeDrawingWould) {
  for (const EdgeCase& c : EdgeCases()) {
    SCOPED_TRACE(c.what);
    ForEachDrawing(DensitiesThatRound(), [&c](TickedBoard& drawing) {
      Fixture fixture;
      Game& game = fixture.game;
      SetBoard(game, kDistinct);
      EXPECT_TRUE(drawing.Tick(game.Board));
      for (const Edit& edit : c.edits) {
        TCell& cell = game.Board[edit.x][edit.y];
        if (edit.kind != kSame) cell.Kind = edit.kind;
        cell.State = edit.state;
      }
      // Until every frame has run out, and once more over the board as it was left.
      for (int tick = 0; tick <= kLastVanishFrame - kFirstVanishFrame + 1; ++tick) {
        const bool vanishing =
            std::any_of(&game.Board[0][0], &game.Board[0][0] + kCells,
                        [](const TCell& cell) { return cell.State == tsVanishing; });
        EXPECT_FALSE(drawing.Tick(game.Board)) << "tick " << tick;
        if (!vanishing) break;
      }
    });
  }
}

// The densities whose places round do so both ways: at some a picture is wider than its column's
// pitch (the neighbours' pictures overlap) and at some narrower (a gap of background between
// them), so the cases above meet both.
TEST(BoardDrawingTest, DensitiesInUseRoundPicturesWiderAndNarrowerThanTheirPitch) {
  bool wider = false, narrower = false;
  for (const int dpi : DensitiesThatRound()) {
    const CellPlaces places = CellPlaces::ForDpi(dpi);
    for (int x = 0; x + 1 < kColumns; ++x) {
      const int pitch = places.left[x + 1] - places.left[x];
      wider = wider || places.tileWidth > pitch;
      narrower = narrower || places.tileWidth < pitch;
    }
  }
  EXPECT_TRUE(wider);
  EXPECT_TRUE(narrower);
}

}  // namespace
}  // namespace porune::testing
