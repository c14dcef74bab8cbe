// A saved game: what it keeps (the board without its vanishing tiles, the selection, the streak,
// the random sequence, an end still to resolve), the text itself, and the texts it refuses.
#include <gtest/gtest.h>

#include <functional>

#include "invariants.h"
#include "saved_game.h"
#include "support.h"

namespace porune::testing {
namespace {

// The game and its generator as the editions hold them: the generator is made again on a restore.
struct Played {
  struct Proxy : RandomSource {
    Played* owner;
    explicit Proxy(Played* p) : owner(p) {}
    std::int32_t Draw() override { return owner->random->Draw(); }
  };
  RecordingHost host;
  std::optional<SeededRandom> random;
  Proxy proxy{this};
  Game game{host, proxy};
  explicit Played(std::uint32_t seed) : random(seed) {}
  std::string Save() const { return WriteSavedGame(game, random->State()); }
};

// Reads `text` into a fresh game, which must take it.
std::unique_ptr<Played> Restore(const std::string& text) {
  auto restored = std::make_unique<Played>(0u);
  RandomState state;
  std::string why;
  EXPECT_TRUE(ReadSavedGame(text, restored->game, state, why)) << why << "\n" << text;
  restored->random.emplace(state);
  return restored;
}

// Plays `pairs` removals by the hint, leaves the last removal crumbling and selects a tile.
void PlaySome(Played& p, int pairs) {
  for (int i = 0; i < pairs; ++i) {
    ASSERT_TRUE(p.game.FindPair());
    p.game.ClickCell(p.game.HintX1, p.game.HintY1);
    p.game.ClickCell(p.game.HintX2, p.game.HintY2);
    if (i + 1 < pairs) RunTicks(p.game, 5);
  }
  for (std::int32_t y = 0; y < kRows; ++y) {
    for (std::int32_t x = 0; x < kColumns; ++x) {
      if (!p.game.HasSelection && p.game.Board[x][y].State == tsPresent) p.game.ClickCell(x, y);
    }
  }
  ASSERT_TRUE(p.game.HasSelection);
}

TEST(SavedGame, RestoresBoardSelectionStreakAndTheNextDeals) {
  Played original(20261215);
  original.game.NewDeal();
  original.game.WinStreak = 3;
  PlaySome(original, 6);
  const std::string text = original.Save();
  auto restored = Restore(text);
  Game& g = restored->game;

  EXPECT_EQ(g.GameState, gsPlaying);
  EXPECT_FALSE(g.GameEndPending);
  EXPECT_EQ(g.WinStreak, 3);
  EXPECT_TRUE(g.HasSelection);
  EXPECT_EQ(std::tie(g.SelX, g.SelY), std::tie(original.game.SelX, original.game.SelY));
  int gone = 0;
  for (std::int32_t x = 0; x < kColumns; ++x) {
    for (std::int32_t y = 0; y < kRows; ++y) {
      const TCell& was = original.game.Board[x][y];
      const TCell& is = g.Board[x][y];
      if (was.State == tsVanishing || was.State == tsEmpty) {
        EXPECT_EQ(is.State, tsEmpty) << x << "," << y;  // the crumbling pair is gone
        ++gone;
      } else {
        EXPECT_EQ(std::tie(is.Kind, is.State), std::tie(was.Kind, was.State)) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(gone, 12);
  EXPECT_EQ(restored->Save(), text) << "written again, the same text";

  // The restored game goes on as the original: the same title, the same deals after it.
  restored->game.ShowTitle();
  EXPECT_EQ(restored->host.title, "ポルネ　　連勝 3");
  for (int deal = 0; deal < 3; ++deal) {
    original.game.NewDeal();
    restored->game.NewDeal();
    ASSERT_EQ(Kinds(g), Kinds(original.game)) << deal;
  }
}

TEST(SavedGame, TheRandomSequenceGoesOnWhereItWas) {
  for (std::uint32_t seed : {0u, 1u, 86399999u, 0xFFFFFFFFu}) {
    SeededRandom a(seed);
    for (int i = 0; i < 5000; ++i)
      a.Draw();
    SeededRandom b(a.State());
    for (int i = 0; i < 20000; ++i)
      ASSERT_EQ(a.Draw(), b.Draw()) << "seed " << seed << ", draw " << i;
  }
}

// The page may be hidden while an end is being resolved: the dialog is up, or the pause after a
// cleared board runs. The end was taken off the pending flag then; read back, it comes again.
class SavingHost : public RecordingHost {
 public:
  std::function<void()> whileWaiting;
  int ShowOverDialog() override {
    if (whileWaiting) whileWaiting();
    return RecordingHost::ShowOverDialog();
  }
  void Pause(int milliseconds) override {
    if (whileWaiting) whileWaiting();
    RecordingHost::Pause(milliseconds);
  }
};

TEST(SavedGame, AnEndBeingResolvedIsResolvedAgain) {
  // Given up: saved before the tick took the end, and saved inside the no-moves dialog.
  SavingHost host;
  SeededRandom random(7);
  Game given(host, random);
  given.NewDeal();
  given.GiveupClick();
  const std::string beforeTick = WriteSavedGame(given, random.State());
  std::string inDialog;
  host.whileWaiting = [&] { inDialog = WriteSavedGame(given, random.State()); };
  host.overResults = {mrCancel};
  RunTicks(given, 5);
  ASSERT_FALSE(inDialog.empty());
  for (const std::string& text : {beforeTick, inDialog}) {
    auto restored = Restore(text);
    EXPECT_TRUE(restored->game.GameEndPending);
    EXPECT_FALSE(restored->game.AnyTilesLeft());
    restored->host.overResults = {mrOk};
    Tick(restored->game);
    EXPECT_EQ(restored->host.Take(), (Events{"over", "title ポルネ　　連勝 0"})) << text;
    EXPECT_EQ(restored->game.GameState, gsPlaying);
  }

  // A cleared board, saved inside the pause: the streak rises once, and the deal is the one the
  // original made after its pause.
  SavingHost clearing;
  SeededRandom next(11);
  Game cleared(clearing, next);
  TakeLastPair(cleared, 4);
  std::string text;
  clearing.whileWaiting = [&] { text = WriteSavedGame(cleared, next.State()); };
  RunTicks(cleared, 5);
  ASSERT_EQ(cleared.WinStreak, 5);
  ASSERT_FALSE(text.empty());

  auto restored = Restore(text);
  EXPECT_EQ(restored->game.WinStreak, 4);
  Tick(restored->game);
  EXPECT_EQ(restored->host.Take(), (Events{"pause 300", "title ポルネ　　連勝 5"}));
  EXPECT_EQ(Kinds(restored->game), Kinds(cleared));
}

// A game with `rows` for its board as a saved text, saved after `then` acted on it.
std::string GameText(const std::vector<std::string>& rows, TGameState state = gsPlaying,
                     bool pending = false, const std::function<void(Game&)>& then = {}) {
  Fixture f;
  Game& game = f.game;
  SetBoard(game, rows);
  game.GameState = state;
  game.GameEndPending = pending;
  if (then) then(game);
  return WriteSavedGame(game, RandomState{1, 2});
}

// The text of a small game, line by line: a saved game of this version must stay readable.
std::string SmallGameText() {
  Fixture f;
  Game& game = f.game;
  SetBoard(game, {"55..3.............", "..................", "..................",
                  "..................", "..................", "..................",
                  "..........yA......", "......3..........."});
  game.GameState = gsPlaying;
  game.WinStreak = 2;
  Select(game, 4, 0);
  game.Board[1][0] = TCell{43, tsVanishing};
  game.Board[0][0] = TCell{43, tsVanishing};
  game.HintX1 = 4, game.HintY1 = 0, game.HintX2 = 6, game.HintY2 = 7;
  return WriteSavedGame(game, RandomState{12345, 678});
}

TEST(SavedGame, TheTextOfVersionOne) {
  EXPECT_EQ(SmallGameText(),
            "porune-game 1\n"
            "state playing\n"
            "pending 0\n"
            "streak 2\n"
            "selection 4 0\n"
            "hint 4 0 6 7\n"
            "random 12345 678\n"
            "board\n"
            "-- -- -- -- 03 -- -- -- -- -- -- -- -- -- -- -- -- --\n"
            "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --\n"
            "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --\n"
            "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --\n"
            "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --\n"
            "-- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- -- --\n"
            "-- -- -- -- -- -- -- -- -- -- 34 36 -- -- -- -- -- --\n"
            "-- -- -- -- -- -- 03 -- -- -- -- -- -- -- -- -- -- --\n");
}

// Replaces the first `from` in `text` by `to`.
std::string Edited(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at == std::string::npos) throw std::invalid_argument("not in the text: " + from);
  return text.replace(at, from.size(), to);
}

// Two pairs crossed in a square, alone on the board: neither can be removed.
const std::vector<std::string> kLockedPairs = {
    "..................", "..................", "..................", "........34........",
    "........43........", "..................", "..................", ".................."};

TEST(SavedGame, AStuckBoardIsReadWhileItsEndIsPending) {
  // The board the table below refuses in play is the one a stuck game shows until it asks.
  auto restored = Restore(GameText(kLockedPairs, gsOver, true));
  EXPECT_TRUE(restored->game.AnyTilesLeft());
  restored->host.overResults = {mrCancel};
  Tick(restored->game);
  EXPECT_EQ(restored->host.Take(), (Events{"over", "close"}));

  // A click that lands before the tick takes the end selects a tile of the stuck board.
  auto selected = Restore(GameText(kLockedPairs, gsOver, true, [](Game& g) { g.ClickCell(8, 3); }));
  EXPECT_TRUE(selected->game.HasSelection);
  EXPECT_EQ(selected->game.Board[8][3].State, tsSelected);
}

TEST(SavedGame, TheLongestStreakIsReadAndAWinMoreIsCounted) {
  const std::string text =
      Edited(GameText(kLastPair), "streak 0", "streak " + std::to_string(kLongestStreak));
  auto restored = Restore(text);
  restored->game.ClickCell(0, 0);
  restored->game.ClickCell(1, 0);
  RunTicks(restored->game, 6);
  EXPECT_EQ(restored->game.WinStreak, kLongestStreak + 1);
}

TEST(SavedGame, RefusesWhatIsNotALegalGameOfThisVersion) {
  const std::string good = SmallGameText();
  struct Case {
    std::string text;
    std::string why;  // a part of the reason given
  };
  std::vector<Case> cases = {
      {"", "not a saved game"},
      {"\x01\xff garbage", "not a saved game"},
      {R"({"board": [[5, 5]], "streak": 2})", "not a saved game"},
      {good.substr(0, good.size() / 2), "board ends early"},
      {good.substr(0, 40), "unreadable"},
      {good + "05\n", "more after the board"},
      // Two pairs that block each other: a game in play never looks like this.
      {GameText(kLockedPairs), "without a removable pair"},
      // Nor does a game over that could go on.
      {GameText(
           {"..................", "..................", "..................", "........34........",
            "........34........", "..................", "..................", ".................."},
           gsOver, true),
       "game over with a removable pair"},
  };
  // The good text with a part of it (a line, two lines, a row of the board) changed.
  struct Edit {
    std::string from, to, why;
  };
  const Edit edits[] = {
      {"porune-game 1", "porune-game 2", "version 2, this is version 1"},
      {"porune-game 1", "porune-game x", "version"},
      {"state playing", "state won", "unknown game state"},
      {"state playing", "state over", "not pending"},
      {"state playing\npending 0", "state cleared\npending 1", "cleared board with tiles"},
      {"pending 0", "pending 1", "pending in a game still in play"},
      {"pending 0", "pending 2", "neither 0 nor 1"},
      {"streak 2", "streak -1", "streak below 0"},
      {"streak 2", "streak 2147483648", "streak"},
      {"streak 2", "streak 2x", "streak"},
      {"streak 2", "streak " + std::to_string(kLongestStreak + 1), "streak longer"},
      {"selection 4 0", "selection 18 0", "selection lies off the board"},
      {"selection 4 0", "selection 5 0", "selection is not on a tile"},
      {"selection 4 0", "selection 4", "unreadable"},
      {"hint 4 0 6 7", "hint 4 0 6 8", "hint lies off the board"},
      {"random 12345 678", "random -1 678", "seed"},
      {"random 12345 678", "random 12345 99999999999999", "more draws"},
      {"\nboard\n", "\nboards\n", "'board'"},
      {"-- -- -- -- -- -- 03 --", "-- -- -- -- -- -- 42 --", "neither empty nor a tile"},
      {"-- -- -- -- -- -- 03 --", "-- -- -- -- -- -- 3 --", "neither empty nor a tile"},
      {"-- -- -- -- -- -- 03 --", "-- -- -- -- -- -- 03 03", "odd number of tiles of kind 3"},
      {"-- -- -- -- -- -- 03 --", "-- -- -- -- 03 03 03 03", "more tiles of kind 3"},
      {"-- -- 34 36 --", "-- -- 34 34 --", "more tiles of kind 34"},
      {"-- -- 34 36 --", "-- -- 34 -- --", "odd number of flowers"},
      {"-- -- 34 36 --", "-- -- 34 36 38", "odd number of seasons"},
  };
  for (const Edit& e : edits)
    cases.push_back({Edited(good, e.from, e.to), e.why});
  for (const Case& c : cases) {
    RecordingHost host;
    SeededRandom random(5);
    Game game(host, random);
    game.NewDeal();
    const std::string before = WriteSavedGame(game, random.State());
    RandomState state{77, 88};
    std::string why;
    EXPECT_FALSE(ReadSavedGame(c.text, game, state, why)) << c.text;
    EXPECT_NE(why.find(c.why), std::string::npos) << "reason: " << why << "\ntext:\n" << c.text;
    EXPECT_EQ(WriteSavedGame(game, random.State()), before) << "the game is untouched";
    EXPECT_EQ(std::tie(state.seed, state.drawn), std::make_tuple(77u, 88u));
  }
}

// Edits that keep a text readable but may break the game in it: whatever is read is legal.
TEST(SavedGame, AnyEditedTextIsRefusedOrALegalGame) {
  Played played(99);
  played.game.NewDeal();
  PlaySome(played, 20);
  const std::string good = played.Save();
  std::mt19937 edits(4);
  const std::string alphabet = "0123456789-- \n";
  int taken = 0;
  for (int i = 0; i < 5000; ++i) {
    std::string text = good;
    for (int n = 1 + static_cast<int>(edits() % 3); n > 0; --n) {
      const std::size_t at = edits() % text.size();
      switch (edits() % 3) {
        case 0:
          text[at] = alphabet[edits() % alphabet.size()];
          break;
        case 1:
          text.erase(at, 1);
          break;
        default:
          text.insert(at, 1, alphabet[edits() % alphabet.size()]);
          break;
      }
    }
    Fixture f;
    RandomState state;
    std::string why;
    if (!ReadSavedGame(text, f.game, state, why)) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    ++taken;
    ASSERT_EQ(BrokenInvariant(f.game), "") << text;
    ASSERT_LE(state.drawn, kMostDrawn);
  }
  EXPECT_GT(taken, 0) << "some edits keep a legal game (a number changed, a space added)";
}

}  // namespace
}  // namespace porune::testing
