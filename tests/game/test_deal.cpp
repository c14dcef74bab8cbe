// The deal and the pair search: draws to cells, redraws, whole re-deals, the title, scan order.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "oracle.h"
#include "support.h"

namespace porune::testing {
namespace {

std::array<int, kTileKinds> CountKinds(const Game& game) {
  std::array<int, kTileKinds> counts{};
  for (const auto& column : game.Board) {
    for (const TCell& cell : column) {
      EXPECT_EQ(cell.State, tsPresent);
      EXPECT_GE(cell.Kind, 0);
      EXPECT_LT(cell.Kind, kTileKinds);
      if (cell.Kind >= 0 && cell.Kind < kTileKinds) ++counts[static_cast<std::size_t>(cell.Kind)];
    }
  }
  return counts;
}

// Draws that deal `kinds` (column-major) as r = kind + 42 * m, with a draw of an exhausted kind
// thrown in before every tenth cell once that kind has run out.
std::vector<std::int32_t> DrawsFor(const std::array<std::int32_t, kCells>& kinds,
                                   int* thrownAway = nullptr) {
  std::vector<std::int32_t> draws;
  std::array<int, kTileKinds> used{};
  int thrown = 0;
  for (int i = 0; i < kCells; ++i) {
    if (i % 10 == 9) {
      for (int k = 0; k < kTileKinds; ++k) {
        if (used[static_cast<std::size_t>(k)] == (k < kFirstBonusKind ? 4 : 1)) {
          draws.push_back(k + 42 * (i % 23));  // names an exhausted kind: drawn again
          ++thrown;
          break;
        }
      }
    }
    const std::int32_t k = kinds[static_cast<std::size_t>(i)];
    draws.push_back(k + 42 * ((i * 7) % 23));  // every r stays within 0..999
    ++used[static_cast<std::size_t>(k)];
  }
  if (thrownAway) *thrownAway = thrown;
  return draws;
}

TEST(NewDeal, FillsColumnByColumnFromTheDrawsAndRedrawsExhaustedKinds) {
  // A deal in which the first board in column-major order is 0,0,0,0,1,1,1,1,... holds pairs.
  std::array<std::int32_t, kCells> kinds{};
  for (int i = 0; i < 136; ++i)
    kinds[static_cast<std::size_t>(i)] = i / 4;
  for (int i = 136; i < kCells; ++i)
    kinds[static_cast<std::size_t>(i)] = 34 + (i - 136);
  int thrown = 0;
  const std::vector<std::int32_t> draws = DrawsFor(kinds, &thrown);
  ASSERT_GT(thrown, 5);

  RecordingHost host;
  ScriptedRandom random(draws, /*fallBack=*/false);
  Game game(host, random);
  game.WinStreak = 7;
  game.NewDeal();
  EXPECT_EQ(random.count, draws.size());  // one attempt, every scripted draw used, no more
  for (int x = 0; x < kColumns; ++x) {
    for (int y = 0; y < kRows; ++y) {
      EXPECT_EQ(game.Board[x][y].Kind, kinds[static_cast<std::size_t>(x * kRows + y)])
          << x << "," << y;
    }
  }
  EXPECT_EQ(host.Take(), std::vector<std::string>{"title ポルネ　　連勝 7"});
  EXPECT_EQ(game.GameState, gsPlaying);
  EXPECT_FALSE(game.HasSelection);
  EXPECT_EQ(game.WinStreak, 7);
}

TEST(NewDeal, DealsAgainFromScratchWhileNoPairCanBeRemoved) {
  const std::array<std::int32_t, kCells> pairless = PairlessFullBoard();
  // The pairless board really holds no pair, by the brute-force search too.
  {
    Fixture f;
    SetPairless(f.game);
    for (int i = 0; i < kCells; ++i) {
      for (int j = i + 1; j < kCells; ++j) {
        const int ax = i / kRows, ay = i % kRows, bx = j / kRows, by = j % kRows;
        ASSERT_FALSE(f.game.TilesMatch(ax, ay, bx, by) && OracleConnects(f.game, ax, ay, bx, by));
      }
    }
  }
  std::vector<std::int32_t> draws = DrawsFor(pairless);
  const std::size_t firstAttempt = draws.size();
  std::vector<std::int32_t> twice = draws;
  twice.insert(twice.end(), draws.begin(), draws.end());  // the same board again: still no pair

  RecordingHost host;
  ScriptedRandom random(twice, /*fallBack=*/true, /*seed=*/3);
  Game game(host, random);
  game.Board[2][2].State = tsSelected;
  game.HasSelection = true;
  game.GameState = gsCleared;
  game.NewDeal();

  EXPECT_GT(random.count, 2 * firstAttempt);  // two refused attempts, then the generator's own
  EXPECT_EQ(host.Take(),
            std::vector<std::string>{"title ポルネ　　連勝 0"});  // once, not per attempt
  std::int32_t x1, y1, x2, y2;
  EXPECT_TRUE(OracleFindPair(game, x1, y1, x2, y2));
  EXPECT_EQ(game.GameState, gsPlaying);
  EXPECT_FALSE(game.HasSelection);
}

TEST(NewDeal, EveryDealIsFullyStockedAndPlayable) {
  Fixture f({}, 99);
  for (int deal = 0; deal < 300; ++deal) {
    f.game.NewDeal();
    const auto counts = CountKinds(f.game);
    for (int k = 0; k < kTileKinds; ++k) {
      ASSERT_EQ(counts[static_cast<std::size_t>(k)], k < kFirstBonusKind ? 4 : 1) << "kind " << k;
    }
    std::int32_t x1, y1, x2, y2;
    ASSERT_TRUE(OracleFindPair(f.game, x1, y1, x2, y2));
    EXPECT_EQ(std::tie(f.game.HintX1, f.game.HintY1, f.game.HintX2, f.game.HintY2),
              std::tie(x1, y1, x2, y2));
  }
}

// Puts kind k at the given interior cells, with k chosen so that no tile of it touches them: on
// a full board such tiles pair only with each other.
void PutPair(Game& game, std::initializer_list<std::pair<int, int>> cells) {
  for (std::int32_t k = 0; k < kFirstBonusKind; ++k) {
    bool touches = false;
    for (auto [x, y] : cells) {
      for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0, 0}}) {
        if (game.Board[x + dx][y + dy].Kind == k) touches = true;
      }
    }
    if (touches) continue;
    for (auto [x, y] : cells)
      game.Board[x][y] = TCell{k, tsPresent};
    return;
  }
  FAIL() << "no kind fits";
}

using Pair = std::array<std::int32_t, 4>;  // x1, y1, x2, y2

Pair Hint(const Game& game) {
  return {game.HintX1, game.HintY1, game.HintX2, game.HintY2};
}

// The first removable pair by the plain scan, or none.
std::optional<Pair> OracleFound(const Game& game) {
  Pair p;
  if (!OracleFindPair(game, p[0], p[1], p[2], p[3])) return std::nullopt;
  return p;
}

// Runs the pair search: the pair it put in the hint fields, or none.
std::optional<Pair> Found(Game& game) {
  if (!game.FindPair()) return std::nullopt;
  return Hint(game);
}

TEST(FindPair, NoTileOrOneTileFindsNothingAndKeepsTheHint) {
  Fixture f;
  f.game.HintX1 = 3, f.game.HintY1 = 4, f.game.HintX2 = 5, f.game.HintY2 = 6;
  EXPECT_FALSE(f.game.FindPair());
  f.game.Board[9][4] = TCell{3, tsPresent};
  EXPECT_FALSE(f.game.FindPair());
  SetPairless(f.game);
  EXPECT_FALSE(f.game.FindPair());
  EXPECT_EQ(Hint(f.game), (Pair{3, 4, 5, 6}));
}

TEST(FindPair, FirstPairInRowByRowOrder) {
  Fixture f;
  SetPairless(f.game);
  PutPair(f.game, {{10, 3}, {11, 3}});
  PutPair(f.game, {{7, 2}, {7, 3}, {8, 2}});  // (7, 2) pairs with (8, 2) and, later, (7, 3)
  EXPECT_EQ(Found(f.game), (Pair{7, 2, 8, 2}));
  // Stored column by column, searched row by row: (12, 1)-(12, 2) comes before (7, 2).
  PutPair(f.game, {{12, 1}, {12, 2}});
  EXPECT_EQ(Found(f.game), (Pair{12, 1, 12, 2}));
}

TEST(FindPair, SelectedTileIsNoCandidateButStillBlocks) {
  Fixture f;
  SetPairless(f.game);
  PutPair(f.game, {{5, 5}, {6, 5}});
  Select(f.game, 5, 5);
  EXPECT_EQ(Found(f.game), std::nullopt);  // the only removable pair includes the selected tile
  PutPair(f.game, {{9, 6}, {10, 6}});
  EXPECT_EQ(Found(f.game), (Pair{9, 6, 10, 6}));
  f.game.Board[5][5].State = tsPresent;  // deselected: the earlier pair is reported
  f.game.HasSelection = false;
  EXPECT_EQ(Found(f.game), (Pair{5, 5, 6, 5}));

  // A selected tile between two matching tiles blocks their straight line.
  SetPairless(f.game);
  PutPair(f.game, {{3, 2}, {5, 2}});
  Select(f.game, 4, 2);
  EXPECT_EQ(Found(f.game), std::nullopt);
  f.game.Board[4][2] = TCell{43, tsVanishing};
  f.game.HasSelection = false;
  EXPECT_EQ(Found(f.game), (Pair{3, 2, 5, 2}));
}

TEST(FindPair, BonusTilesOfOneGroupPair) {
  Fixture f;
  SetPairless(f.game);
  // Two different flowers side by side, where no other flower touches them.
  const auto flower = [&](int x, int y) { return MatchGroup(f.game.Board[x][y].Kind) == 34; };
  for (int y = 1; y < kRows - 1; ++y) {
    for (int x = 1; x < kColumns - 2; ++x) {
      if (flower(x - 1, y) || flower(x + 2, y) || flower(x, y - 1) || flower(x + 1, y - 1) ||
          flower(x, y + 1) || flower(x + 1, y + 1)) {
        continue;
      }
      f.game.Board[x][y] = TCell{34, tsPresent};
      f.game.Board[x + 1][y] = TCell{37, tsPresent};
      EXPECT_EQ(Found(f.game), (Pair{x, y, x + 1, y}));
      return;
    }
  }
  FAIL() << "no place for the flowers";
}

TEST(FindPair, AgreesWithThePlainScanDuringPlay) {
  Fixture f({}, 5);
  std::mt19937 rng(5);
  for (int game = 0; game < 200; ++game) {
    f.game.NewDeal();
    // Remove random removable pairs, sometimes with a tile selected, comparing at every step.
    for (int step = 0; step < 80; ++step) {
      const std::optional<Pair> expected = OracleFound(f.game);
      ASSERT_EQ(Found(f.game), expected);
      if (!expected) break;
      const auto [x1, y1, x2, y2] = *expected;
      f.game.Board[x1][y1] = TCell{42, tsVanishing};
      f.game.Board[x2][y2] = TCell{42, tsVanishing};
      if (rng() % 4 == 0) f.game.Board[rng() % kColumns][rng() % kRows].State = tsEmpty;
    }
  }
}

TEST(FindPair, AgreesWithThePlainScanOnRandomBoards) {
  std::mt19937 rng(77);
  int found = 0, none = 0;
  for (int board = 0; board < 4000; ++board) {
    Fixture f;
    const int density = board % 100;
    const int kinds = 1 + board % 42;  // from one kind everywhere to all 42
    for (int x = 0; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y) {
        const int u = static_cast<int>(rng() % 100);
        if (u < density) {
          f.game.Board[x][y] = TCell{static_cast<std::int32_t>(rng() % kinds), tsPresent};
          if (rng() % 40 == 0 && !f.game.HasSelection) Select(f.game, x, y);
        } else {
          f.game.Board[x][y] = TCell{42, u % 2 ? tsVanishing : tsEmpty};
        }
      }
    }
    const std::optional<Pair> expected = OracleFound(f.game);
    ASSERT_EQ(Found(f.game), expected) << "board " << board;
    (expected ? found : none)++;
  }
  EXPECT_GT(found, 1000);
  EXPECT_GT(none, 100);
}

}  // namespace
}  // namespace porune::testing
