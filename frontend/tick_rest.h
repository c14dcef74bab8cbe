// When the 30 ms tick may rest. A vanishing tile changes at every tick, so a tick that drew
// nothing met none; when it also left no game end to resolve, the next tick would find the same
// board and do nothing either. Its timer stops there, and whatever can change what the board
// shows (a press, a menu pick, a dialog's answer, a new deal, a new size or density) starts it
// again. A still game wakes nobody.
#pragma once

#include "board_drawing.h"

namespace porune {

inline bool TickMayRest(const BoardChanges& drawn, bool gameEndPending) {
  return !drawn.Any() && !gameEndPending;
}

}  // namespace porune
