// The game's flow around the rules, written once for every edition: the tick's step, a press on
// the board, a pick from the board's menu and the wakes of the resting tick. An edition supplies
// only what its platform must (FlowPlatform): drawing and presenting what changed, its timer, and
// when a pending end may be resolved and the tick may start. Plain C++.
//
// The tick draws what changed since the board was last drawn (nothing when nothing did), then
// resolves a pending game end once no tile is vanishing, or else lets its timer rest when it drew
// nothing and nothing is pending: a still game wakes nobody. Whatever can change what the board
// shows (a press, a menu pick, a dialog's answer, a new deal, a new size) wakes it again; a
// running tick keeps its cadence.
#pragma once

#include <cstdint>

#include "board_drawing.h"
#include "game.h"

namespace porune {

// What an edition's window does for the flow.
class FlowPlatform {
 public:
  virtual ~FlowPlatform() = default;
  // Draws what `changes` lists of `board` (all of it when changes.whole), as the drawing order of
  // board_drawing.h has it, and presents what it drew. True when a vanishing cell was met.
  virtual bool DrawChanges(TCell (&board)[kColumns][kRows], BoardChanges& changes) = 0;
  virtual bool TimerRunning() const = 0;
  virtual void StartTimer() = 0;
  virtual void StopTimer() = 0;
  // Whether a pending end may be resolved now; false where a tick can run while a dialog or the
  // pause still waits on the call stack, which the end's own dialog must not join.
  virtual bool MayResolveEnd() const { return true; }
  // Whether the tick may start at all; false once the game has closed its window.
  virtual bool MayWake() const = 0;
};

// The board's menu.
enum class MenuItem { kGiveup, kHint };

// Whether a tick that drew `drawn` may let its timer rest: it met no vanishing tile (each one
// changes at every tick), and leaves no end to resolve.
inline bool TickMayRest(const BoardChanges& drawn, bool gameEndPending) {
  return !drawn.Any() && !gameEndPending;
}

class GameFlow {
 public:
  GameFlow(Game& game, FlowPlatform& platform) : game_(game), platform_(platform) {}
  GameFlow(const GameFlow&) = delete;
  GameFlow& operator=(const GameFlow&) = delete;

  // One tick. Returns whether a tile was vanishing.
  bool Tick();
  // A mouse button went down at (X, Y) device pixels of the board drawn at `dpi`: a left press on
  // a cell clicks it and wakes the tick; anything else does nothing. Returns whether a cell was
  // clicked.
  bool Press(bool leftButton, int X, int Y, int dpi);
  // An item of the board's menu was picked.
  void Pick(MenuItem item);
  // Starts the resting tick, unless it runs or may not start.
  void Wake();
  // Draws what changed now, between ticks (the board at a new size); an end waits for the tick.
  void DrawNow();
  // Forgets the board drawn, so that the next drawing draws all of it (a new size or density).
  void Forget() { drawn_.Forget(); }

 private:
  Game& game_;
  FlowPlatform& platform_;
  DrawnBoard drawn_;      // what the picture shown was drawn from
  BoardChanges changes_;  // what the next drawing draws, from drawn_
};

// Milliseconds since midnight UTC: the seed of a run's first deal.
std::uint32_t MillisecondsSinceMidnightUtc();

}  // namespace porune
