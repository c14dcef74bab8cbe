// What every edition's main window is beside its toolkit's window: the game itself, the random
// generator its rules draw from, and the flow around the rules. The edition implements the rules'
// GameHost and the flow's FlowPlatform, and seeds the generator once: from the clock for a run's
// first deal, or as a kept game had it. Plain C++.
#pragma once

#include <optional>

#include "game.h"
#include "game_flow.h"
#include "host.h"
#include "random.h"

namespace porune {

class GameWindow : public GameHost, public FlowPlatform, private RandomSource, public Game {
 protected:
  GameWindow() : Game(static_cast<GameHost&>(*this), static_cast<RandomSource&>(*this)) {}

  // The run's first deal: the generator seeded from the clock, and no wins yet.
  void DealFirstBoard() {
    random_.emplace(MillisecondsSinceMidnightUtc());
    NewDeal();
    WinStreak = 0;
  }

  std::optional<SeededRandom> random_;  // seeded once, by DealFirstBoard or a kept game
  GameFlow flow_{static_cast<Game&>(*this), static_cast<FlowPlatform&>(*this)};

 private:
  std::int32_t Draw() override { return random_->Draw(); }
};

}  // namespace porune
