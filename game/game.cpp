#include "game.h"

#include <charconv>
#include <cstring>
#include <iterator>

namespace porune {

namespace {

constexpr bool OnBoard(std::int32_t x, std::int32_t y) {
  return x >= 0 && x < kColumns && y >= 0 && y < kRows;
}

}  // namespace

// ---- Queries -------------------------------------------------------------------------------

bool Game::IsBlocked(std::int32_t x, std::int32_t y) const {
  if (!OnBoard(x, y)) return false;  // the ring around the board is always free
  const std::uint8_t state = Board[x][y].State;
  return state == tsSelected || state == tsPresent;
}

bool Game::TilesMatch(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
  const std::int32_t k1 = Board[x1][y1].Kind;
  const std::int32_t k2 = Board[x2][y2].Kind;
  if (k1 < kFirstBonusKind) return k2 == k1;
  if (k2 < kFirstBonusKind) return false;
  return (k1 - kFirstBonusKind) / 4 == (k2 - kFirstBonusKind) / 4;  // flowers or seasons
}

bool Game::AnyTilesLeft() const {
  for (std::int32_t y = 0; y < kRows; ++y) {
    for (std::int32_t x = 0; x < kColumns; ++x) {
      if (Board[x][y].State == tsPresent) return true;
    }
  }
  return false;
}

// ---- Connection test -----------------------------------------------------------------------

namespace {

// Which way the two tiles' free runs go: along their columns (the bridge between them is a row)
// or along their rows (the bridge is a column).
enum class Runs { kAlongColumns, kAlongRows };

// The walk behind both halves of the connection test. In its own terms each tile stands on a
// line (its column for column runs) at a place along it (its row). Each tile runs along its line
// as far as positions are free, at most onto the ring; then, at a place that both runs reach, a
// bridge across the lines between the two tiles must be free.
template <Runs runs>
bool RunsConnect(const Game& game, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                 std::int32_t y2) {
  constexpr bool kColumnRuns = runs == Runs::kAlongColumns;
  constexpr std::int32_t kFarRing = kColumnRuns ? kRows : kColumns;
  const auto blocked = [&game](std::int32_t line, std::int32_t place) {
    return kColumnRuns ? game.IsBlocked(line, place) : game.IsBlocked(place, line);
  };
  // The free run through `place` on `line`, the tile's own place included.
  const auto run = [&blocked](std::int32_t line, std::int32_t place, std::int32_t& first,
                              std::int32_t& last) {
    first = place;
    while (first > -1 && !blocked(line, first - 1))
      --first;
    last = place;
    while (last < kFarRing && !blocked(line, last + 1))
      ++last;
  };

  const std::int32_t lineA = kColumnRuns ? x1 : y1;
  const std::int32_t lineB = kColumnRuns ? x2 : y2;
  std::int32_t firstA, lastA, firstB, lastB;
  run(lineA, kColumnRuns ? y1 : x1, firstA, lastA);
  run(lineB, kColumnRuns ? y2 : x2, firstB, lastB);

  if (lastA < firstB || firstA > lastB) return false;
  if (lineB == lineA + 1 || lineB == lineA - 1) return true;  // nothing lies between

  const std::int32_t low = lineA < lineB ? lineA : lineB;
  const std::int32_t high = lineA < lineB ? lineB : lineA;
  const std::int32_t first = firstA > firstB ? firstA : firstB;
  const std::int32_t last = lastA < lastB ? lastA : lastB;
  for (std::int32_t place = first; place <= last; ++place) {
    bool free = true;
    for (std::int32_t line = low + 1; line < high; ++line) {
      if (blocked(line, place)) {
        free = false;
        break;
      }
    }
    if (free) return true;
  }
  return false;
}

}  // namespace

// Lines shaped vertical, horizontal, vertical: each tile's free run along its own column, then
// a free horizontal bridge on a row that both runs reach.
bool Game::ColumnRunsConnect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                             std::int32_t y2) const {
  return RunsConnect<Runs::kAlongColumns>(*this, x1, y1, x2, y2);
}

// Lines shaped horizontal, vertical, horizontal: the same walk with rows and columns exchanged.
bool Game::RowRunsConnect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                          std::int32_t y2) const {
  return RunsConnect<Runs::kAlongRows>(*this, x1, y1, x2, y2);
}

bool Game::CanRemovePair(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
  if (!TilesMatch(x1, y1, x2, y2)) return false;
  if (ColumnRunsConnect(x1, y1, x2, y2)) return true;
  return RowRunsConnect(x1, y1, x2, y2);
}

// ---- Deal and pair search ------------------------------------------------------------------

void Game::ShowTitle() {
  // Built in a fixed buffer.
  char title[sizeof(kTitlePrefix) + 16];
  const std::size_t prefix = sizeof(kTitlePrefix) - 1;
  std::memcpy(title, kTitlePrefix, prefix);
  const auto [end, ec] = std::to_chars(title + prefix, title + sizeof(title), WinStreak);
  (void)ec;  // an int32 always fits
  host_.SetTitle(std::string_view(title, static_cast<std::size_t>(end - title)));
}

void Game::NewDeal() {
  ShowTitle();  // once per deal, before the first attempt
  do {
    for (auto& column : Board) {
      for (auto& cell : column)
        cell.State = tsEmpty;
    }
    std::int32_t remaining[kTileKinds];
    for (std::int32_t k = 0; k < kTileKinds; ++k)
      remaining[k] = k < kFirstBonusKind ? 4 : 1;

    for (std::int32_t x = 0; x < kColumns; ++x) {
      for (std::int32_t y = 0; y < kRows; ++y) {
        std::int32_t k;
        do {
          k = random_.Draw() % kTileKinds;
        } while (remaining[k] == 0);
        Board[x][y].State = tsPresent;
        Board[x][y].Kind = k;
        --remaining[k];
      }
    }
  } while (!FindPair());

  GameState = gsPlaying;
  HasSelection = false;
}

// The answer is that of the plain row-by-row scan (every tsPresent tile i in scan order, paired
// with every later tsPresent tile j in scan order, the first pair that CanRemovePair accepts), but
// only pairs that match are ever tested: each tile is linked to the next tile in scan order that
// it could pair with, so a board without a pair costs a few hundred tests instead of ten thousand.
bool Game::FindPair() {
  constexpr std::uint8_t kNone = 0xFF;
  constexpr int kGroups = kFirstBonusKind + 2;  // kinds 0..33, then flowers and seasons
  std::uint8_t next[kCells];
  std::uint8_t last[kGroups];
  std::memset(last, kNone, sizeof(last));
  for (std::int32_t i = kCells - 1; i >= 0; --i) {
    const TCell& cell = Board[i % kColumns][i / kColumns];
    if (cell.State != tsPresent) continue;
    const std::int32_t group = cell.Kind < kFirstBonusKind
                                   ? cell.Kind
                                   : kFirstBonusKind + (cell.Kind - kFirstBonusKind) / 4;
    next[i] = last[group];
    last[group] = static_cast<std::uint8_t>(i);
  }
  for (std::int32_t i = 0; i < kCells - 1; ++i) {
    const std::int32_t x = i % kColumns;
    const std::int32_t y = i / kColumns;
    if (Board[x][y].State != tsPresent) continue;
    for (std::int32_t j = next[i]; j != kNone; j = next[j]) {
      const std::int32_t x2 = j % kColumns;
      const std::int32_t y2 = j / kColumns;
      if (CanRemovePair(x, y, x2, y2)) {
        HintX1 = x;
        HintY1 = y;
        HintX2 = x2;
        HintY2 = y2;
        return true;
      }
    }
  }
  return false;
}

// ---- Game flow -----------------------------------------------------------------------------

void Game::ClickCell(std::int32_t x, std::int32_t y) {
  TCell& cell = Board[x][y];
  switch (cell.State) {
    case tsSelected:
      cell.State = tsPresent;
      HasSelection = false;
      break;
    case tsPresent:
      if (!HasSelection) {
        cell.State = tsSelected;
        HasSelection = true;
        SelX = x;
        SelY = y;
      } else if (CanRemovePair(x, y, SelX, SelY)) {
        RemovePair(x, y);
      } else {
        host_.PlayBad();
      }
      break;
    default:  // empty or vanishing: nothing at all
      break;
  }
}

void Game::RemovePair(std::int32_t x, std::int32_t y) {
  Board[x][y] = TCell{kFirstVanishFrame, tsVanishing};
  Board[SelX][SelY] = TCell{kFirstVanishFrame, tsVanishing};
  HasSelection = false;
  host_.PlayOk();
  if (!AnyTilesLeft()) {
    GameState = gsCleared;
    GameEndPending = true;
  } else if (!FindPair()) {
    GameState = gsOver;
    GameEndPending = true;
    WinStreak = 0;
  }
}

void Game::GiveupClick() {
  host_.PlayOk();
  for (auto& column : Board) {
    for (auto& cell : column) {
      if (cell.State == tsSelected || cell.State == tsPresent) {
        cell = TCell{kFirstVanishFrame, tsVanishing};
      }
    }
  }
  GameState = gsOver;
  GameEndPending = true;
  WinStreak = 0;
}

void Game::HintClick() {
  if (!FindPair()) return;
  const auto put = [this](HintLabel label, std::int32_t value) {
    char text[16];
    const auto [end, ec] = std::to_chars(std::begin(text), std::end(text), value);
    (void)ec;
    host_.SetHintLabel(label, std::string_view(text, static_cast<std::size_t>(end - text)));
  };
  put(HintLabel::X1, HintX1 + 1);
  put(HintLabel::Y1, HintY1 + 1);
  put(HintLabel::X2, HintX2 + 1);
  put(HintLabel::Y2, HintY2 + 1);
  host_.ShowHintDialog();
}

void Game::ResolveGameEnd() {
  GameEndPending = false;  // first: ticks inside the dialog must not act on this end again
  switch (GameState) {
    case gsCleared:
      host_.Pause(300);
      ++WinStreak;
      NewDeal();
      break;
    case gsOver:
      if (host_.ShowOverDialog() == mrOk) {
        NewDeal();
      } else {
        host_.CloseMainWindow();
      }
      break;
    case gsPlaying:
      break;
  }
}

}  // namespace porune
