// Fuzzes the saved game's reader with any text at all. A text it refuses leaves the game as it
// was and says why. A text it takes holds a legal game (below), and that game written and read
// again is the same game, in the same words. The game then plays on from it without a fault.
//
// A legal game is one the rules can reach, as a save sees it:
//  - every cell is empty, or holds a tile of kind 0..41, present or selected (vanishing tiles
//    are saved as gone);
//  - the tiles are what a deal of 144 leaves after removing matching pairs: at most 4 of each
//    kind 0..33 and 1 of each bonus kind 34..41, an even number of each kind and of the flowers
//    and the seasons;
//  - exactly one tile is selected when there is a selection, at the selection's cell, and none
//    otherwise;
//  - a game in play has no end pending and holds a removable pair (the selected tile counted);
//    a game over or cleared has its end pending; a cleared board is empty; a game over holds
//    no removable pair (stuck, or given up and empty);
//  - the hint's cells lie on the board; the streak lies in 0..kLongestStreak; the generator
//    has given at most kMostDrawn outputs.
// The pair searches here use the brute-force connection oracle, not the game's own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "oracle.h"
#include "saved_game.h"
#include "support.h"

namespace {

using namespace porune;

// Stops the run with what went wrong, where libFuzzer saves the input that did it.
[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "saved game fuzzer: %s\n", what);
  std::abort();
}

bool InPlay(const TCell& cell) {
  return cell.State == tsPresent || cell.State == tsSelected;
}

// Whether any two tiles in play (the selected one too) match and connect.
bool AnyRemovablePair(const Game& g) {
  for (std::int32_t i = 0; i < kCells; ++i) {
    const std::int32_t x1 = i % kColumns, y1 = i / kColumns;
    if (!InPlay(g.Board[x1][y1])) continue;
    for (std::int32_t j = i + 1; j < kCells; ++j) {
      const std::int32_t x2 = j % kColumns, y2 = j / kColumns;
      if (InPlay(g.Board[x2][y2]) && g.TilesMatch(x1, y1, x2, y2) &&
          testing::OracleConnects(g, x1, y1, x2, y2)) {
        return true;
      }
    }
  }
  return false;
}

bool OnBoard(std::int32_t x, std::int32_t y) {
  return x >= 0 && x < kColumns && y >= 0 && y < kRows;
}

void CheckLegal(const Game& g, const RandomState& random) {
  int perKind[kTileKinds] = {};
  int perGroup[kFirstBonusKind + 2] = {};
  int tiles = 0, selected = 0;
  for (std::int32_t x = 0; x < kColumns; ++x) {
    for (std::int32_t y = 0; y < kRows; ++y) {
      const TCell& cell = g.Board[x][y];
      if (cell.State == tsEmpty) continue;
      if (!InPlay(cell)) Broken("a cell neither empty, present nor selected");
      if (cell.Kind < 0 || cell.Kind >= kTileKinds) Broken("a tile of no kind");
      ++tiles;
      ++perKind[cell.Kind];
      ++perGroup[cell.Kind < kFirstBonusKind ? cell.Kind
                                             : kFirstBonusKind + (cell.Kind - kFirstBonusKind) / 4];
      if (cell.State == tsSelected) {
        ++selected;
        if (!g.HasSelection || g.SelX != x || g.SelY != y) Broken("a tile selected elsewhere");
      }
    }
  }
  for (std::int32_t k = 0; k < kTileKinds; ++k) {
    if (perKind[k] > (k < kFirstBonusKind ? 4 : 1)) Broken("more tiles of a kind than a deal");
  }
  for (int n : perGroup) {
    if (n % 2 != 0) Broken("a kind left an odd number of times");
  }
  if (selected != (g.HasSelection ? 1 : 0)) Broken("the selection and the selected tiles differ");

  switch (g.GameState) {
    case gsPlaying:
      if (g.GameEndPending) Broken("an end pending in play");
      if (!AnyRemovablePair(g)) Broken("in play without a removable pair");
      break;
    case gsCleared:
      if (!g.GameEndPending) Broken("cleared with no end pending");
      if (tiles != 0) Broken("cleared with tiles left");
      break;
    case gsOver:
      if (!g.GameEndPending) Broken("over with no end pending");
      if (AnyRemovablePair(g)) Broken("over with a removable pair");
      break;
    default:
      Broken("an unknown game state");
  }
  if (!OnBoard(g.HintX1, g.HintY1) || !OnBoard(g.HintX2, g.HintY2)) Broken("a hint off the board");
  if (g.WinStreak < 0 || g.WinStreak > kLongestStreak) Broken("a streak out of range");
  if (random.drawn > kMostDrawn) Broken("more draws than any game takes");
}

bool SameGame(const Game& a, const Game& b) {
  if (a.GameState != b.GameState || a.GameEndPending != b.GameEndPending ||
      a.WinStreak != b.WinStreak || a.HasSelection != b.HasSelection || a.HintX1 != b.HintX1 ||
      a.HintY1 != b.HintY1 || a.HintX2 != b.HintX2 || a.HintY2 != b.HintY2) {
    return false;
  }
  if (a.HasSelection && (a.SelX != b.SelX || a.SelY != b.SelY)) return false;
  for (std::int32_t x = 0; x < kColumns; ++x) {
    for (std::int32_t y = 0; y < kRows; ++y) {
      const TCell& p = a.Board[x][y];
      const TCell& q = b.Board[x][y];
      if (p.State != q.State || (p.State != tsEmpty && p.Kind != q.Kind)) return false;
    }
  }
  return true;
}

// The board's cells in a text: where each two-character word after "board" starts.
std::vector<std::size_t> CellsOf(std::string_view text) {
  std::vector<std::size_t> cells;
  const std::size_t board = text.find("board");
  if (board == std::string_view::npos) return cells;
  for (std::size_t at = board + 5; at + 1 < text.size(); ++at) {
    const bool starts = text[at - 1] == ' ' || text[at - 1] == '\n';
    const bool ends = at + 2 == text.size() || text[at + 2] == ' ' || text[at + 2] == '\n' ||
                      text[at + 2] == '\r';
    if (starts && ends && text[at] != ' ' && text[at] != '\n') cells.push_back(at);
  }
  return cells;
}

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Half the time libFuzzer's own edits; otherwise edits of the board that keep its tiles what a
// deal leaves (two cells swapped, a matching pair taken off), so that many of the texts tried
// are legal boards and the reader's search for a removable pair meets the oracle's.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  std::minstd_rand pick(seed);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::size_t> cells = CellsOf(text);
  if (pick() % 2 == 0 || cells.size() < 2) return LLVMFuzzerMutate(data, size, maxSize);
  const auto any = [&] { return cells[pick() % cells.size()]; };
  if (pick() % 2 == 0) {
    const std::size_t a = any(), b = any();
    std::swap(data[a], data[b]);
    std::swap(data[a + 1], data[b + 1]);
    return size;
  }
  const auto group = [&](std::size_t at) {
    const int kind = (data[at] - '0') * 10 + (data[at + 1] - '0');
    return kind < kFirstBonusKind ? kind : kFirstBonusKind + (kind - kFirstBonusKind) / 4;
  };
  const auto isTile = [&](std::size_t at) {
    return data[at] >= '0' && data[at] <= '9' && data[at + 1] >= '0' && data[at + 1] <= '9';
  };
  const std::size_t first = any();
  if (!isTile(first)) return size;
  std::vector<std::size_t> partners;
  for (std::size_t other : cells) {
    if (other != first && isTile(other) && group(other) == group(first)) partners.push_back(other);
  }
  if (partners.empty()) return size;
  const std::size_t second = partners[pick() % partners.size()];
  data[first] = data[first + 1] = data[second] = data[second + 1] = '-';
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  testing::NullHost host;  // the no-moves dialog asks for another deal
  // Remaking the saved generator may step through 2^26 outputs, too slow for each input; the
  // deals after a read come from a seeded one instead.
  testing::ScriptedRandom cheap;

  // The game a tab holds before the read: a deal with one tile selected.
  Game game(host, cheap);
  game.NewDeal();
  game.ClickCell(3, 4);
  const RandomState before{4242, 777};
  const std::string held = WriteSavedGame(game, before);
  RandomState random = before;
  std::string why;
  if (!ReadSavedGame(text, game, random, why)) {
    if (why.empty()) Broken("refused without a reason");
    if (random.seed != before.seed || random.drawn != before.drawn) Broken("refused, yet read");
    if (WriteSavedGame(game, random) != held) Broken("refused, yet the game changed");
    return 0;
  }
  CheckLegal(game, random);

  // Written and read again: the same game, written in the same words.
  const std::string written = WriteSavedGame(game, random);
  Game again(host, cheap);
  RandomState againRandom;
  if (!ReadSavedGame(written, again, againRandom, why)) Broken("its own text refused");
  if (!SameGame(game, again)) Broken("read again, another game");
  if (againRandom.seed != random.seed || againRandom.drawn != random.drawn) {
    Broken("read again, another generator");
  }
  if (WriteSavedGame(again, againRandom) != written) Broken("written again, another text");

  // Play on: the end still pending is resolved, then a pair is removed by the hint.
  for (int t = 0; t < 2; ++t)
    testing::Tick(game);
  if (game.GameState != gsPlaying) Broken("no game in play after the end was resolved");
  if (game.HasSelection) game.ClickCell(game.SelX, game.SelY);
  if (!game.FindPair()) Broken("in play without a pair to hint");
  game.HintClick();
  game.ClickCell(game.HintX1, game.HintY1);
  game.ClickCell(game.HintX2, game.HintY2);
  for (int t = 0; t < 6; ++t)
    testing::Tick(game);
  if (game.GameState != gsPlaying || game.WinStreak < 0) Broken("the game broke on playing on");
  return 0;
}
