// The game this tab kept in its session storage while the page was hidden or left (written with
// WriteSavedGame), taken up at a reload where it was, its random generator included.
#pragma once

#include <optional>
#include <string>

#include "game.h"
#include "random.h"

namespace porune {

// Takes up the game the tab kept into `game`, and its generator into `random`, when there is a
// legal one; false (with a warning in the console for one that is not) when a new game must be
// dealt. The title is the caller's to show.
bool TakeUpKeptGame(Game& game, std::optional<SeededRandom>& random);

}  // namespace porune
