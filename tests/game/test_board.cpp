// The board's three queries: which positions block a line, which kinds pair, what is left.
#include <gtest/gtest.h>

#include "support.h"

namespace porune::testing {
namespace {

TEST(TilesMatch, KindsAndBonusGroups) {
  struct Case {
    std::int32_t k1, k2;
    bool match;
  };
  // Kinds below 34 pair only with themselves. Bonus kinds pair within a group of four, 34..37 or
  // 38..41, so 37 with 38 fails although they are neighbours: (37 - 34) / 4 is 0, (38 - 34) / 4 is
  // 1.
  const Case cases[] = {
      {0, 0, true},    {0, 1, false},   {8, 9, false},  {33, 33, true},  {33, 34, false},
      {34, 33, false}, {34, 37, true},  {35, 36, true}, {37, 38, false}, {38, 41, true},
      {41, 38, true},  {17, 18, false}, {26, 26, true}, {34, 34, true},  {41, 41, true},
  };
  Fixture f;
  for (const Case& c : cases) {
    f.game.Board[0][0] = TCell{c.k1, tsPresent};
    // One tile is present and the other selected, since the match must depend on kinds, not on
    // state.
    f.game.Board[5][5] = TCell{c.k2, tsSelected};
    EXPECT_EQ(f.game.TilesMatch(0, 0, 5, 5), c.match) << c.k1 << " with " << c.k2;
    EXPECT_EQ(f.game.TilesMatch(5, 5, 0, 0), c.match) << c.k2 << " with " << c.k1;
  }
}

TEST(IsBlocked, RingIsFreeAndOnlyTilesInPlayBlock) {
  Fixture f;
  SetBoard(f.game, kFullBoard);
  // These positions lie one step outside the 18 by 8 board, where connecting lines may run, so no
  // Board cell exists for them.
  for (auto [x, y] : {std::pair{-1, 0}, {18, 7}, {5, -1}, {5, 8}, {-1, 3}, {18, 0}}) {
    EXPECT_FALSE(f.game.IsBlocked(x, y)) << x << "," << y;
  }
  f.game.Board[3][4].State = tsEmpty;
  // A crumbling tile already lets lines through, whatever its kind value.
  f.game.Board[4][4] = TCell{43, tsVanishing};
  f.game.Board[5][4].State = tsSelected;
  EXPECT_FALSE(f.game.IsBlocked(3, 4));
  EXPECT_FALSE(f.game.IsBlocked(4, 4));
  EXPECT_TRUE(f.game.IsBlocked(5, 4));
  EXPECT_TRUE(f.game.IsBlocked(6, 4));
}

TEST(AnyTilesLeft, CountsOnlyPresentTiles) {
  Fixture f;
  EXPECT_FALSE(f.game.AnyTilesLeft());  // a new game holds only empty cells
  f.game.NewDeal();
  EXPECT_TRUE(f.game.AnyTilesLeft());
  // A whole row still crumbling counts as nothing left.
  SetBoard(f.game, {"..................", "~~~~~~~~~~~~~~~~~~", "..................",
                    "..................", "..................", "..................",
                    "..................", ".................."});
  EXPECT_FALSE(f.game.AnyTilesLeft());
  // Unlike in IsBlocked, a selected tile does not count here; only its return to present changes
  // the answer.
  f.game.Board[17][7] = TCell{5, tsSelected};
  EXPECT_FALSE(f.game.AnyTilesLeft());
  f.game.Board[17][7].State = tsPresent;
  EXPECT_TRUE(f.game.AnyTilesLeft());
}

}  // namespace
}  // namespace porune::testing
