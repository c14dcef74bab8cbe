// Independent references for the rules, used only by tests and benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <utility>

#include "game.h"

namespace porune::testing {

// Brute force: is there a line of at most three straight segments from A to B through free
// positions of the 20 x 10 grid of board plus ring (the ring's corners excluded)? Searches
// states (position, heading) by the number of segments used, breadth first.
inline bool OracleConnects(const Game& game, std::int32_t ax, std::int32_t ay, std::int32_t bx,
                           std::int32_t by) {
  constexpr int W = kColumns + 2, H = kRows + 2;
  constexpr int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
  auto corner = [](int x, int y) { return (x == -1 || x == kColumns) && (y == -1 || y == kRows); };
  auto inside = [](int x, int y) { return x >= -1 && x <= kColumns && y >= -1 && y <= kRows; };
  // best[x][y][d]: fewest segments to stand on (x, y) heading d.
  std::array<std::array<std::array<int, 4>, H>, W> best{};
  for (auto& col : best)
    for (auto& cell : col)
      cell.fill(99);
  struct State {
    int x, y, d, segments;
  };
  std::deque<State> queue;
  for (int d = 0; d < 4; ++d)
    queue.push_back({ax, ay, d, 1});
  while (!queue.empty()) {
    const State s = queue.front();
    queue.pop_front();
    const int nx = s.x + dx[s.d], ny = s.y + dy[s.d];
    if (!inside(nx, ny) || corner(nx, ny)) continue;
    if (nx == bx && ny == by) return true;
    if (game.IsBlocked(nx, ny)) continue;
    for (int d = 0; d < 4; ++d) {
      const int segments = s.segments + (d == s.d ? 0 : 1);
      if (segments > 3) continue;
      int& b = best[nx + 1][ny + 1][d];
      if (segments >= b) continue;
      b = segments;
      if (d == s.d) {
        queue.push_front({nx, ny, d, segments});
      } else {
        queue.push_back({nx, ny, d, segments});
      }
    }
  }
  return false;
}

// The plain row-by-row pair search, kept as the reference for any faster FindPair.
inline bool OracleFindPair(const Game& game, std::int32_t& x1, std::int32_t& y1, std::int32_t& x2,
                           std::int32_t& y2) {
  for (std::int32_t i = 0; i < kCells - 1; ++i) {
    const std::int32_t ax = i % kColumns, ay = i / kColumns;
    if (game.Board[ax][ay].State != tsPresent) continue;
    for (std::int32_t j = i + 1; j < kCells; ++j) {
      const std::int32_t bx = j % kColumns, by = j / kColumns;
      if (game.Board[bx][by].State == tsPresent && game.CanRemovePair(ax, ay, bx, by)) {
        x1 = ax, y1 = ay, x2 = bx, y2 = by;
        return true;
      }
    }
  }
  return false;
}

// Which tiles pair with which: kinds 0..33 alone, flowers and seasons as groups of four.
inline int MatchGroup(std::int32_t kind) {
  return kind < kFirstBonusKind ? kind : kFirstBonusKind + (kind - kFirstBonusKind) / 4;
}
inline constexpr int kMatchGroups = 36;

// A full, correctly stocked board (every kind four times, bonus kinds once) on which no pair
// can be removed: no two tiles of one group touch, and no two share a side of the board (the
// only other lines a full board leaves open run along the ring). Kinds in column-major order.
inline std::array<std::int32_t, kCells> PairlessFullBoard(std::uint32_t seed = 7) {
  std::mt19937 rng(seed);
  for (;;) {
    std::array<int, kMatchGroups> left{};
    left.fill(4);
    std::array<std::int32_t, kCells> kinds{};
    std::array<std::array<int, kRows>, kColumns> group{};
    bool stuck = false;
    for (int x = 0; x < kColumns && !stuck; ++x) {
      for (int y = 0; y < kRows && !stuck; ++y) {
        auto fits = [&](int g) {
          if (left[g] == 0) return false;
          if (x > 0 && group[x - 1][y] == g) return false;
          if (y > 0 && group[x][y - 1] == g) return false;
          for (int i = 0; i < kColumns; ++i) {
            for (int j = 0; j < kRows; ++j) {
              if (i * kRows + j >= x * kRows + y || group[i][j] != g) continue;
              if ((y == 0 && j == 0) || (y == kRows - 1 && j == kRows - 1) || (x == 0 && i == 0) ||
                  (x == kColumns - 1 && i == kColumns - 1)) {
                return false;
              }
            }
          }
          return true;
        };
        int candidates[kMatchGroups];
        int n = 0;
        for (int g = 0; g < kMatchGroups; ++g)
          if (fits(g)) candidates[n++] = g;
        if (n == 0) {
          stuck = true;
          break;
        }
        const int g = candidates[std::uniform_int_distribution<int>(0, n - 1)(rng)];
        group[x][y] = g;
        --left[g];
        kinds[static_cast<std::size_t>(x * kRows + y)] =
            g < kFirstBonusKind ? g : kFirstBonusKind + (g - kFirstBonusKind) * 4 + (3 - left[g]);
      }
    }
    if (!stuck) return kinds;
  }
}

// Fills the board with the pairless full board, every tile present.
inline void SetPairless(Game& game) {
  const auto kinds = PairlessFullBoard();
  for (int i = 0; i < kCells; ++i)
    game.Board[i / kRows][i % kRows] = TCell{kinds[static_cast<std::size_t>(i)], tsPresent};
}

}  // namespace porune::testing
