/*
 * Turns presses and menu picks into rule calls that wake the timer, while each tick draws what
 * changed, resolves a pending end once nothing vanishes, or stops the timer.
 */
#include "game_flow.h"

#include <chrono>

#include "layout.h"

namespace porune {

bool GameFlow::Tick() {
  // Compare also remembers the board, so a change left undrawn here would not be listed at the
  // next tick.
  drawn_.Compare(game_.Board, changes_);
  const bool vanishing = changes_.Any() && platform_.DrawChanges(game_.Board, changes_);
  if (!vanishing && game_.GameEndPending && platform_.MayResolveEnd()) {
    // The dialog's own ticks may have let the timer rest behind it; its answer dealt again or
    // closed the window.
    game_.ResolveGameEnd();
    Wake();
  } else if (TickMayRest(changes_, game_.GameEndPending)) {
    platform_.StopTimer();
  }
  return vanishing;
}

bool GameFlow::Press(bool leftButton, int X, int Y, int dpi) {
  if (!leftButton) return false;
  std::int32_t x = 0;
  std::int32_t y = 0;
  // At 144 dpi, X = 54 becomes logical 36, column 1; a negative coordinate becomes -1, which
  // PressToCell rejects.
  if (!PressToCell(LogicalForDpi(X, dpi), LogicalForDpi(Y, dpi), x, y)) return false;
  game_.ClickCell(x, y);
  Wake();
  return true;
}

void GameFlow::Pick(MenuItem item) {
  if (item == MenuItem::kGiveup) game_.GiveupClick();
  if (item == MenuItem::kHint) game_.HintClick();
  Wake();
}

void GameFlow::Wake() {
  if (platform_.MayWake() && !platform_.TimerRunning()) platform_.StartTimer();
}

void GameFlow::DrawNow() {
  drawn_.Compare(game_.Board, changes_);
  if (changes_.Any()) platform_.DrawChanges(game_.Board, changes_);
}

std::uint32_t MillisecondsSinceMidnightUtc() {
  using namespace std::chrono;
  const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
  // The remainder stays below 86,400,000, so it fits 32 bits.
  return static_cast<std::uint32_t>((sinceEpoch % days(1)).count());
}

}  // namespace porune
