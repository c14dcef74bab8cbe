// The game: the board with the rest of the game state, the matching and connection rule, the deal
// and the pair search, and the flow of a game from the first click to its end. Everything runs
// on the caller's thread; the outside world is reached only through GameHost and RandomSource.
#pragma once

#include <cstdint>

#include "board.h"
#include "host.h"

namespace porune {

// The title's fixed part: the game's name, two ideographic spaces, "consecutive wins", one space.
inline constexpr char kTitlePrefix[] = "ポルネ　　連勝 ";

class Game {
 public:
  Game(GameHost& host, RandomSource& random) : host_(host), random_(random) {}
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Queries over the board; none of them changes anything.
  bool IsBlocked(std::int32_t x, std::int32_t y) const;
  bool TilesMatch(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
  bool AnyTilesLeft() const;

  // The connection test: a line of at most three segments through free positions.
  bool ColumnRunsConnect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
  bool RowRunsConnect(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;
  bool CanRemovePair(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const;

  // Deals a full board that holds at least one removable pair; sets the title first.
  void NewDeal();
  // Sets the title from the win streak, as a deal does.
  void ShowTitle();
  // First removable pair in row-by-row order among tsPresent tiles, stored in the hint fields.
  bool FindPair();

  // The game flow.
  void ClickCell(std::int32_t x, std::int32_t y);
  void RemovePair(std::int32_t x, std::int32_t y);
  void GiveupClick();
  void HintClick();
  void ResolveGameEnd();

  // One tick's step for a vanishing cell, after it has been drawn: the next frame, or empty.
  static void AdvanceVanishing(TCell& cell) {
    if (cell.Kind == kLastVanishFrame) {
      cell.State = tsEmpty;
    } else {
      ++cell.Kind;
    }
  }

  // The game state, in its order of declaration. Board[x][y]: column-major.
  TGameState GameState = gsOver;
  std::int32_t HintX1 = 0;
  std::int32_t HintY1 = 0;
  std::int32_t HintX2 = 0;
  std::int32_t HintY2 = 0;
  std::int32_t WinStreak = 0;
  bool GameEndPending = false;
  bool HasSelection = false;
  std::int32_t SelX = 0;
  std::int32_t SelY = 0;
  TCell Board[kColumns][kRows] = {};

 private:
  GameHost& host_;
  RandomSource& random_;
};

}  // namespace porune
