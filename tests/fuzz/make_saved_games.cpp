// Writes the saved-game fuzzer's seed corpus into the folder it is given: games played by the
// rules and saved by the game's own writer at moments a tab may be hidden (a fresh deal, mid-game,
// a tile selected, a pair crumbling, a long streak, each kind of end pending), and broken texts
// made from them (truncated, another tag or version, bad counts, garbage, huge numbers).
// The same program always writes the same files; the fuzzing build checks the committed ones.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "random.h"
#include "saved_game.h"
#include "support.h"

namespace {

using namespace porune;

// A tab's game: the rules with their generator.
struct Tab {
  testing::NullHost host;
  SeededRandom random;
  Game game{host, random};
  explicit Tab(std::uint32_t seed) : random(seed) { game.NewDeal(); }
  std::string Save() const { return WriteSavedGame(game, random.State()); }

  // Lets every crumbling tile go, without resolving an end.
  void Settle() {
    for (int t = 0; t < 4; ++t) {
      for (auto& column : game.Board) {
        for (TCell& cell : column) {
          if (cell.State == tsVanishing) Game::AdvanceVanishing(cell);
        }
      }
    }
  }
  // Removes the hinted pair, as a player clicking both tiles; false once the game is not in play.
  bool RemoveHinted() {
    if (game.GameState != gsPlaying || !game.FindPair()) return false;
    game.ClickCell(game.HintX1, game.HintY1);
    game.ClickCell(game.HintX2, game.HintY2);
    return game.GameState == gsPlaying;
  }
  void Play(int pairs) {
    for (int i = 0; i < pairs; ++i) {
      if (!RemoveHinted()) throw std::runtime_error("the game ended early");
      Settle();
    }
  }
  // Plays by the hint until the game ends.
  void PlayToTheEnd() {
    while (RemoveHinted())
      Settle();
  }
  // Selects the first tile of the pair the hint would show.
  void SelectHinted() {
    if (!game.FindPair()) throw std::runtime_error("no pair to select from");
    game.ClickCell(game.HintX1, game.HintY1);
  }
};

// Returns `text` with its first `from` replaced by `to`.
std::string Edited(std::string text, std::string_view from, std::string_view to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::runtime_error("not in the text: " + std::string(from));
  return text.replace(at, from.size(), to);
}

// Returns `text` with the word of cell (x, y) of its board replaced by `word`.
std::string WithCell(std::string text, std::int32_t x, std::int32_t y, std::string_view word) {
  const std::size_t board = text.find("\nboard\n");
  if (board == std::string::npos) throw std::runtime_error("no board");
  const std::size_t at = board + 7 + static_cast<std::size_t>(y * kColumns * 3 + x * 3);
  return text.replace(at, 2, word);
}

// The first cell in row-by-row order that is empty, or that holds a tile.
void FirstCell(const Game& game, bool empty, std::int32_t& x, std::int32_t& y) {
  for (y = 0; y < kRows; ++y) {
    for (x = 0; x < kColumns; ++x) {
      if ((game.Board[x][y].State == tsEmpty) == empty) return;
    }
  }
  throw std::runtime_error("no such cell");
}

// A tab whose play by the hint ends as asked: cleared, or stuck with tiles left.
std::uint32_t SeedThatEnds(TGameState end) {
  for (std::uint32_t seed = 1; seed < 5000; ++seed) {
    Tab tab(seed);
    tab.PlayToTheEnd();
    if (tab.game.GameState == end) return seed;
  }
  throw std::runtime_error("no seed ends so");
}

// The first seed from `from` on whose deal `pairs` pairs can be removed by the hint.
std::uint32_t SeedThatPlays(int pairs, std::uint32_t from) {
  for (std::uint32_t seed = from; seed < from + 5000; ++seed) {
    Tab tab(seed);
    int removed = 0;
    while (removed < pairs && tab.RemoveHinted()) {
      tab.Settle();
      ++removed;
    }
    if (removed == pairs) return seed;
  }
  throw std::runtime_error("no seed plays so long");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_saved_games FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  const auto put = [&folder](const std::string& name, std::string_view text) {
    std::ofstream(folder / name, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  };

  try {
    // ---- Real games, saved by the writer ----
    Tab fresh(1);
    put("fresh-deal.txt", fresh.Save());

    Tab mid(SeedThatPlays(30, 2));
    mid.Play(30);
    const std::string midText = mid.Save();
    put("mid-game.txt", midText);

    Tab selecting(SeedThatPlays(12, 3));
    selecting.Play(12);
    selecting.SelectHinted();
    const std::string selectionText = selecting.Save();
    put("selection.txt", selectionText);

    Tab crumbling(SeedThatPlays(6, 4));
    crumbling.Play(5);
    crumbling.RemoveHinted();  // saved while the pair crumbles
    put("pair-crumbling.txt", crumbling.Save());

    Tab streak(SeedThatPlays(20, 5));
    streak.game.WinStreak = 1234;
    streak.Play(20);
    put("long-streak.txt", streak.Save());
    streak.game.WinStreak = kLongestStreak;
    put("longest-streak.txt", streak.Save());

    Tab cleared(SeedThatEnds(gsCleared));
    cleared.PlayToTheEnd();
    put("cleared-pending.txt", cleared.Save());

    Tab stuck(SeedThatEnds(gsOver));
    stuck.PlayToTheEnd();
    stuck.Settle();
    put("stuck-pending.txt", stuck.Save());
    // A click that lands before the tick takes the end.
    for (std::int32_t y = 0; y < kRows && !stuck.game.HasSelection; ++y) {
      for (std::int32_t x = 0; x < kColumns && !stuck.game.HasSelection; ++x) {
        if (stuck.game.Board[x][y].State == tsPresent) stuck.game.ClickCell(x, y);
      }
    }
    put("stuck-selected.txt", stuck.Save());

    Tab givenUp(SeedThatPlays(10, 6));
    givenUp.Play(10);
    givenUp.game.GiveupClick();
    put("given-up.txt", givenUp.Save());

    Tab many(7);
    for (int deal = 0; deal < 2000; ++deal)
      many.game.NewDeal();
    for (int removed = 0; removed < 8;) {  // dealt on until a deal plays that long
      many.game.NewDeal();
      for (removed = 0; removed < 8 && many.RemoveHinted(); ++removed)
        many.Settle();
    }
    put("many-deals.txt", many.Save());

    std::string crlf;
    for (char c : midText)
      crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    put("crlf-lines.txt", crlf);

    // ---- Broken texts ----
    const std::string& good = midText;
    put("broken-empty.txt", "");
    std::string garbage;
    for (int i = 0; i < 256; ++i)
      garbage += static_cast<char>((i * 167 + 13) & 0xFF);
    put("broken-garbage.bin", garbage);
    put("broken-json.txt", R"({"state": "playing", "streak": 3, "board": [[5, 5]]})");
    put("broken-truncated-half.txt", good.substr(0, good.size() / 2));
    put("broken-truncated-header.txt", good.substr(0, 30));
    put("broken-truncated-last-row.txt", good.substr(0, good.size() - 10));
    put("broken-more-after-board.txt", good + "05 05\n");
    put("broken-tag.txt", Edited(good, "porune-game 1", "porune-gamf 1"));
    put("broken-version-2.txt", Edited(good, "porune-game 1", "porune-game 2"));
    put("broken-version-huge.txt",
        Edited(good, "porune-game 1", "porune-game 99999999999999999999"));
    put("broken-state.txt", Edited(good, "state playing", "state won"));
    put("broken-pending-2.txt", Edited(good, "pending 0", "pending 2"));
    put("broken-pending-in-play.txt", Edited(good, "pending 0", "pending 1"));
    put("broken-over-not-pending.txt", Edited(good, "state playing", "state over"));
    put("broken-streak-negative.txt", Edited(good, "streak 0", "streak -1"));
    put("broken-streak-int-max.txt", Edited(good, "streak 0", "streak 2147483647"));
    put("broken-streak-huge.txt", Edited(good, "streak 0", "streak 99999999999999999999"));
    put("broken-streak-longer.txt",
        Edited(good, "streak 0", "streak " + std::to_string(kLongestStreak + 1)));
    const std::string sel = selectionText.substr(selectionText.find("selection "));
    const std::string selLine = sel.substr(0, sel.find('\n'));
    put("broken-selection-off-board.txt", Edited(selectionText, selLine, "selection 18 0"));
    put("broken-selection-negative.txt", Edited(selectionText, selLine, "selection -1 3"));
    put("broken-selection-half.txt", Edited(selectionText, selLine, "selection 4"));
    std::int32_t emptyX, emptyY;
    FirstCell(mid.game, true, emptyX, emptyY);
    put("broken-selection-on-nothing.txt",
        Edited(good, "selection none",
               "selection " + std::to_string(emptyX) + " " + std::to_string(emptyY)));
    const std::string hint = good.substr(good.find("hint "));
    const std::string hintLine = hint.substr(0, hint.find('\n'));
    put("broken-hint-off-board.txt", Edited(good, hintLine, "hint 0 0 17 8"));
    put("broken-hint-short.txt", Edited(good, hintLine, "hint 1 2 3"));
    const std::string rnd = good.substr(good.find("random "));
    const std::string rndLine = rnd.substr(0, rnd.find('\n'));
    put("broken-seed-huge.txt", Edited(good, rndLine, "random 4294967296 100"));
    put("broken-drawn-longer.txt",
        Edited(good, rndLine, "random 1 " + std::to_string(kMostDrawn + 1)));
    put("broken-drawn-u64-max.txt", Edited(good, rndLine, "random 1 18446744073709551615"));
    put("broken-drawn-u64-over.txt", Edited(good, rndLine, "random 1 18446744073709551616"));

    // Boards that read as words but hold no game a deal leaves.
    std::int32_t tileX, tileY;
    FirstCell(mid.game, false, tileX, tileY);
    put("broken-board-kind-42.txt", WithCell(good, tileX, tileY, "42"));
    put("broken-board-one-digit.txt", WithCell(good, tileX, tileY, "3 "));
    put("broken-board-odd-kind.txt", WithCell(good, tileX, tileY, "--"));
    std::string five = good;
    for (std::int32_t x = 0; x < 5; ++x)
      five = WithCell(five, x, kRows - 1, "05");
    put("broken-board-five-of-a-kind.txt", five);
    put("broken-board-two-of-a-flower.txt",
        WithCell(WithCell(good, 0, kRows - 1, "34"), 1, kRows - 1, "34"));
    std::string shortRow = good;
    shortRow.erase(shortRow.find("\nboard\n") + 7, 3);
    put("broken-board-row-short.txt", shortRow);
    put("broken-cleared-with-tiles.txt",
        Edited(Edited(good, "state playing", "state cleared"), "pending 0", "pending 1"));
    put("broken-over-with-pair.txt",
        Edited(Edited(good, "state playing", "state over"), "pending 0", "pending 1"));
    const std::string stuckText = stuck.Save();
    put("broken-stuck-in-play.txt",
        Edited(Edited(stuckText, "state over", "state playing"), "pending 1", "pending 0"));
  } catch (const std::exception& e) {
    std::cerr << "make_saved_games: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
