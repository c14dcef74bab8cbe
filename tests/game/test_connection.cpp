// The connection test: which pairs may be removed, checked on named positions and against a
// brute-force search for lines of at most three segments on many random boards.
#include <gtest/gtest.h>

#include <random>

#include "oracle.h"
#include "support.h"

namespace porune::testing {
namespace {

// Full board with a few cells replaced: {x, y, character}.
std::vector<std::string> FullExcept(std::initializer_list<std::tuple<int, int, char>> cells) {
  std::vector<std::string> rows = kFullBoard;
  for (auto [x, y, c] : cells)
    rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = c;
  return rows;
}

struct Named {
  const char* name;
  std::vector<std::string> board;
  int x1, y1, x2, y2;
  bool accepted;
};

TEST(CanRemovePair, NamedPositions) {
  const Named cases[] = {
      {"side by side in a row", FullExcept({{4, 3, '5'}, {5, 3, '5'}}), 4, 3, 5, 3, true},
      {"directly above each other", FullExcept({{4, 3, '5'}, {4, 4, '5'}}), 4, 3, 4, 4, true},
      {"row, empty cells between",
       FullExcept({{2, 3, '5'}, {3, 3, '.'}, {4, 3, '.'}, {5, 3, '.'}, {6, 3, '5'}}), 2, 3, 6, 3,
       true},
      {"row, one tile between", FullExcept({{2, 3, '5'}, {3, 3, '.'}, {4, 3, '.'}, {6, 3, '5'}}), 2,
       3, 6, 3, false},
      {"column, empty cells between",
       FullExcept({{4, 1, '5'}, {4, 2, '.'}, {4, 3, '.'}, {4, 4, '5'}}), 4, 1, 4, 4, true},
      {"column, vanishing cells between",
       FullExcept({{4, 1, '5'}, {4, 2, '~'}, {4, 3, '.'}, {4, 4, '5'}}), 4, 1, 4, 4, true},
      {"both in row 0, along row -1", FullExcept({{1, 0, '5'}, {16, 0, '5'}}), 1, 0, 16, 0, true},
      {"both in row 7, along row 8", FullExcept({{0, 7, '5'}, {17, 7, '5'}}), 0, 7, 17, 7, true},
      {"both in column 0, along column -1", FullExcept({{0, 1, '5'}, {0, 6, '5'}}), 0, 1, 0, 6,
       true},
      {"both in column 17, along column 18", FullExcept({{17, 0, '5'}, {17, 5, '5'}}), 17, 0, 17, 5,
       true},
      {"row 0 and column 0 would need the ring's corner", FullExcept({{3, 0, '5'}, {0, 4, '5'}}), 3,
       0, 0, 4, false},
      {"U shape through row 2",
       FullExcept({{2, 3, '5'},
                   {6, 3, '5'},
                   {2, 2, '.'},
                   {3, 2, '.'},
                   {4, 2, '.'},
                   {5, 2, '.'},
                   {6, 2, '.'}}),
       2, 3, 6, 3, true},
      {"three corners are refused",
       FullExcept({{3, 2, '.'}, {3, 3, '.'}, {3, 4, '.'}, {4, 4, '.'}, {2, 2, '5'}, {4, 5, '5'}}),
       2, 2, 4, 5, false},
      {"two corners, vertical middle segment",
       FullExcept({{2, 1, '.'}, {2, 2, '.'}, {2, 3, '.'}, {3, 3, '.'}, {1, 1, '5'}, {4, 3, '5'}}),
       1, 1, 4, 3, true},
      {"L shape", FullExcept({{3, 2, '.'}, {3, 3, '.'}, {3, 1, '5'}, {4, 3, '5'}}), 3, 1, 4, 3,
       true},
      {"flower next to season", FullExcept({{4, 3, 'B'}, {5, 3, 'C'}}), 4, 3, 5, 3, false},
      {"two different flowers", FullExcept({{4, 3, 'y'}, {5, 3, 'B'}}), 4, 3, 5, 3, true},
      {"two seasons", FullExcept({{4, 0, 'C'}, {12, 0, 'F'}}), 4, 0, 12, 0, true},
      {"same kind, no line", FullExcept({{4, 3, '5'}, {9, 5, '5'}}), 4, 3, 9, 5, false},
      {"different kinds, free line", FullExcept({{4, 3, '5'}, {5, 3, '6'}}), 4, 3, 5, 3, false},
  };
  for (const Named& c : cases) {
    Fixture f;
    SetBoard(f.game, c.board);
    EXPECT_EQ(f.game.CanRemovePair(c.x1, c.y1, c.x2, c.y2), c.accepted) << c.name;
    EXPECT_EQ(f.game.CanRemovePair(c.x2, c.y2, c.x1, c.y1), c.accepted) << c.name << " (exchanged)";
  }
}

TEST(CanRemovePair, HalvesSplitTheWorkAsDescribed) {
  Fixture f;
  // Directly above each other: the column half refuses, the row half accepts.
  SetBoard(f.game, FullExcept({{4, 3, '5'}, {4, 4, '5'}}));
  EXPECT_FALSE(f.game.ColumnRunsConnect(4, 3, 4, 4));
  EXPECT_TRUE(f.game.RowRunsConnect(4, 3, 4, 4));
  // Two corners with a vertical middle segment: only the row half finds it.
  SetBoard(
      f.game,
      FullExcept({{2, 1, '.'}, {2, 2, '.'}, {2, 3, '.'}, {3, 3, '.'}, {1, 1, '5'}, {4, 3, '5'}}));
  EXPECT_FALSE(f.game.ColumnRunsConnect(1, 1, 4, 3));
  EXPECT_TRUE(f.game.RowRunsConnect(1, 1, 4, 3));
}

TEST(CanRemovePair, SelectedTileBlocksOtherLines) {
  Fixture f;
  SetBoard(f.game, FullExcept({{2, 3, '5'}, {3, 3, '7'}, {4, 3, '5'}}));
  Select(f.game, 3, 3);
  EXPECT_FALSE(f.game.CanRemovePair(2, 3, 4, 3));
  f.game.Board[3][3] = TCell{42, tsVanishing};
  EXPECT_TRUE(f.game.CanRemovePair(2, 3, 4, 3));
}

// Random boards of every density, with selected and vanishing cells mixed in: the rule accepts
// exactly the matching pairs that the brute-force search joins, in either order.
TEST(CanRemovePair, AgreesWithBruteForceOnRandomBoards) {
  std::mt19937 rng(20261215);
  // Few kinds, so that many pairs match; bonus kinds so that group matching takes part.
  const std::int32_t kinds[] = {0, 0, 0, 5, 5, 33, 34, 35, 36, 37, 38, 41};
  int accepted = 0, refused = 0;
  for (int board = 0; board < 3000; ++board) {
    Fixture f;
    const double density = (board % 101) / 100.0;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::pair<int, int>> tiles;
    for (int x = 0; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y) {
        const double u = unit(rng);
        if (u < density) {
          f.game.Board[x][y] = TCell{kinds[rng() % std::size(kinds)], tsPresent};
          tiles.emplace_back(x, y);
        } else if (u < density + (1 - density) * 0.3) {
          f.game.Board[x][y] = TCell{42 + static_cast<std::int32_t>(rng() % 4), tsVanishing};
        } else {
          f.game.Board[x][y] = TCell{45, tsEmpty};
        }
      }
    }
    if (tiles.size() < 2) continue;
    if (board % 3 == 0) {
      const auto [sx, sy] = tiles[rng() % tiles.size()];
      Select(f.game, sx, sy);
    }
    for (int n = 0; n < 60; ++n) {
      const auto [ax, ay] = tiles[rng() % tiles.size()];
      const auto [bx, by] = tiles[rng() % tiles.size()];
      if (ax == bx && ay == by) continue;
      const bool expected =
          f.game.TilesMatch(ax, ay, bx, by) && OracleConnects(f.game, ax, ay, bx, by);
      ASSERT_EQ(f.game.CanRemovePair(ax, ay, bx, by), expected)
          << "board " << board << ": (" << ax << "," << ay << ") with (" << bx << "," << by << ")";
      ASSERT_EQ(f.game.CanRemovePair(bx, by, ax, ay), expected) << "exchanged, board " << board;
      (expected ? accepted : refused)++;
    }
  }
  // Both answers must have been exercised in quantity for the comparison to mean anything.
  EXPECT_GT(accepted, 10000);
  EXPECT_GT(refused, 10000);
}

}  // namespace
}  // namespace porune::testing
