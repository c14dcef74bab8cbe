// Test support for the rules: boards as text pictures, a recording fake of the window, a window
// that does nothing, and a scripted random source.
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game.h"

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

// Records every call of the game into the window, in order, as short words.
class RecordingHost : public GameHost {
 public:
  std::vector<std::string> events;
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

  std::vector<std::string> Take() {
    std::vector<std::string> out;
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

// One tick as the window runs it, without the drawing: advance every vanishing tile, then
// resolve a pending end if nothing was vanishing. Returns whether a tile was vanishing.
inline bool SimulateTick(Game& game) {
  bool vanishing = false;
  for (std::int32_t y = 0; y < kRows; ++y) {
    for (std::int32_t x = 0; x < kColumns; ++x) {
      if (game.Board[x][y].State == tsVanishing) {
        vanishing = true;
        Game::AdvanceVanishing(game.Board[x][y]);
      }
    }
  }
  if (!vanishing && game.GameEndPending) game.ResolveGameEnd();
  return vanishing;
}

}  // namespace porune::testing
