// Test support for the rules: boards as text pictures, a recording fake of the window, a window
// that does nothing, a scripted random source, and the game's flow over a window that draws
// nowhere.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game.h"
#include "game_flow.h"

namespace porune::testing {

// A board picture: 8 lines of 18 characters, top row first.
//   '.' empty   '~' vanishing (frame 42)   '#' a filler tile (kind 33, the red dragon)
//   '0'..'9' kinds 0..9   'a'..'z' kinds 10..35   'A'..'F' kinds 36..41
inline std::int32_t KindOf(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
  if (c >= 'A' && c <= 'F') return 36 + (c - 'A');
  if (c == '#') return 33;
  throw std::invalid_argument(std::string("not a tile in a board picture: ") + c);
}

// Every cell holds a filler tile: the background against which a test names the cells it needs.
inline const std::vector<std::string> kFullBoard(kRows, std::string(kColumns, '#'));

// The last pair of a board: two 5s side by side at the top left, and nothing else.
inline const std::vector<std::string> kLastPair = {
    "55................", "..................", "..................", "..................",
    "..................", "..................", "..................", ".................."};

inline void SetBoard(Game& game, const std::vector<std::string>& rows) {
  if (rows.size() != static_cast<std::size_t>(kRows)) throw std::invalid_argument("need 8 rows");
  for (std::int32_t y = 0; y < kRows; ++y) {
    const std::string& row = rows[static_cast<std::size_t>(y)];
    if (row.size() != static_cast<std::size_t>(kColumns)) {
      throw std::invalid_argument("need 18 columns: " + row);
    }
    for (std::int32_t x = 0; x < kColumns; ++x) {
      const char c = row[static_cast<std::size_t>(x)];
      TCell& cell = game.Board[x][y];
      if (c == '.') {
        cell = TCell{45, tsEmpty};
      } else if (c == '~') {
        cell = TCell{42, tsVanishing};
      } else {
        cell = TCell{KindOf(c), tsPresent};
      }
    }
  }
}

// Marks a tile selected the way a click would.
inline void Select(Game& game, std::int32_t x, std::int32_t y) {
  game.Board[x][y].State = tsSelected;
  game.HasSelection = true;
  game.SelX = x;
  game.SelY = y;
}

// Puts `game` in play on its last pair after `streak` cleared boards and takes the pair: the
// board is cleared and its end is pending, the pair still to crumble.
inline void TakeLastPair(Game& game, std::int32_t streak) {
  SetBoard(game, kLastPair);
  game.GameState = gsPlaying;
  game.WinStreak = streak;
  game.ClickCell(0, 0);
  game.ClickCell(1, 0);
}

// What a recording window was asked, in order, as short words.
using Events = std::vector<std::string>;

// Records every call of the game into the window, in order, as short words.
class RecordingHost : public GameHost {
 public:
  Events events;
  std::deque<int> overResults;  // what the no-moves dialog answers, in turn (default mrOk)
  std::string title;
  std::string hint[4];

  void SetTitle(std::string_view text) override {
    title = std::string(text);
    events.push_back("title " + title);
  }
  void PlayOk() override { events.push_back("ok"); }
  void PlayBad() override { events.push_back("bad"); }
  int ShowOverDialog() override {
    events.push_back("over");
    if (overResults.empty()) return mrOk;
    const int r = overResults.front();
    overResults.pop_front();
    return r;
  }
  void SetHintLabel(HintLabel label, std::string_view text) override {
    static constexpr const char* kNames[] = {"X1", "Y1", "X2", "Y2"};
    hint[static_cast<int>(label)] = std::string(text);
    events.push_back(std::string(kNames[static_cast<int>(label)]) + "=" + std::string(text));
  }
  void ShowHintDialog() override { events.push_back("hint"); }
  void CloseMainWindow() override { events.push_back("close"); }
  void Pause(int milliseconds) override {
    events.push_back("pause " + std::to_string(milliseconds));
  }

  Events Take() {
    Events out;
    out.swap(events);
    return out;
  }
};

// A window that does nothing and allocates nothing; it only counts the sounds it was asked for.
class NullHost final : public GameHost {
 public:
  int ok = 0;
  int bad = 0;

  void SetTitle(std::string_view) override {}
  void PlayOk() override { ++ok; }
  void PlayBad() override { ++bad; }
  int ShowOverDialog() override { return mrOk; }
  void SetHintLabel(HintLabel, std::string_view) override {}
  void ShowHintDialog() override {}
  void CloseMainWindow() override {}
  void Pause(int) override {}
};

// Hands out the scripted draws in order; then either fails or continues from a seeded generator.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<std::int32_t> draws = {}, bool fallBack = true,
                          std::uint32_t seed = 1)
      : draws_(std::move(draws)), fallBack_(fallBack), engine_(seed) {}
  std::int32_t Draw() override {
    ++count;
    if (next_ < draws_.size()) return draws_[next_++];
    if (!fallBack_) throw std::logic_error("script of draws ran out");
    return static_cast<std::int32_t>(std::uniform_int_distribution<int>(0, 999)(engine_));
  }
  std::size_t count = 0;

 private:
  std::vector<std::int32_t> draws_;
  std::size_t next_ = 0;
  bool fallBack_;
  std::mt19937 engine_;
};

// A game wired to its fakes.
struct Fixture {
  RecordingHost host;
  ScriptedRandom random;
  Game game{host, random};
  explicit Fixture(std::vector<std::int32_t> draws = {}, std::uint32_t seed = 1)
      : random(std::move(draws), true, seed) {}
};

// A window for the game's flow that draws on no canvas (in the drawing's own order, so that
// each vanishing tile moves on as a drawn one does) and whose timer is a flag.
class PlainWindow : public FlowPlatform {
 public:
  bool timerRunning = false;
  bool mayResolveEnd = true;
  bool mayWake = true;
  int starts = 0;  // how often the timer was started
  int draws = 0;   // drawings, whole or of the cells listed

  bool DrawChanges(TCell (&board)[kColumns][kRows], BoardChanges& changes) override {
    struct Nowhere {
      void Picture(int, int, int) {}
      void PicturePart(int, int, int, const PixelRect&) {}
      void Opaque(int, int, int, const PixelRect&, bool) {}
      void Fill(const PixelRect&, bool) {}
      void Invert(int, int, int, int) {}
    } canvas;
    ++draws;
    return changes.whole ? DrawCells(board, canvas) : DrawChangedCells(board, changes, canvas);
  }
  bool TimerRunning() const override { return timerRunning; }
  void StartTimer() override {
    timerRunning = true;
    ++starts;
  }
  void StopTimer() override { timerRunning = false; }
  bool MayResolveEnd() const override { return mayResolveEnd; }
  bool MayWake() const override { return mayWake; }
};

// One tick of the game's flow as every edition runs it, over a window that draws nothing and
// remembers no board drawn before: each vanishing tile moves a frame on, and a pending end is
// resolved once none is left. Returns whether a tile was vanishing.
inline bool Tick(Game& game) {
  PlainWindow window;
  GameFlow flow(game, window);
  return flow.Tick();
}

// `ticks` ticks as above. Four let a removed tile show its four frames; the fifth resolves a
// pending end.
inline void RunTicks(Game& game, int ticks) {
  for (int i = 0; i < ticks; ++i)
    Tick(game);
}

// Every cell's kind, column by column: two games dealt alike have the same.
inline std::vector<std::int32_t> Kinds(const Game& game) {
  std::vector<std::int32_t> kinds;
  for (const auto& column : game.Board) {
    for (const TCell& cell : column)
      kinds.push_back(cell.Kind);
  }
  return kinds;
}

}  // namespace porune::testing
