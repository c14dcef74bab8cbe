// What every edition's main window is beside its toolkit's window: the game itself, the random
// generator its rules draw from, and the flow around the rules. It answers the rules' GameHost
// through the window's parts (window_parts.h): its two sounds, the tick's timer, and the program's
// two dialogs. The edition supplies the title, the closing and the pause, draws for the flow
// (FlowPlatform), and seeds the generator once: from the clock for a run's first deal, or as a
// kept game had it. Plain C++.
#pragma once

#include <optional>

#include "game.h"
#include "game_flow.h"
#include "host.h"
#include "random.h"
#include "window_parts.h"

namespace porune {

class GameWindow : public GameHost, public FlowPlatform, private RandomSource, public Game {
 protected:
  // `timer` is the window's own; it is only bound here, and used once the window is built.
  explicit GameWindow(TickTimer& timer)
      : Game(static_cast<GameHost&>(*this), static_cast<RandomSource&>(*this)), timer_(timer) {}

  // The sounds the rules play, made with the window.
  void PlaysThrough(Sound& ok, Sound& bad) {
    ok_ = &ok;
    bad_ = &bad;
  }

  // The run's first deal: the generator seeded from the clock, and no wins yet.
  void DealFirstBoard() {
    random_.emplace(MillisecondsSinceMidnightUtc());
    NewDeal();
    WinStreak = 0;
  }

  // GameHost, through the window's parts and the program's dialogs.
  void PlayOk() override { ok_->Play(); }
  void PlayBad() override { bad_->Play(); }
  int ShowOverDialog() override { return ProgramOverQuestion()->ShowModal(); }
  void SetHintLabel(HintLabel label, std::string_view text) override {
    ProgramHintQuestion()->SetCaption(label, text);
  }
  void ShowHintDialog() override { ProgramHintQuestion()->ShowModal(); }

  // FlowPlatform's timer, through the window's. A timer the system refuses is the edition's to
  // report; the tick stays asleep then.
  bool TimerRunning() const override { return timer_.Enabled(); }
  void StartTimer() override {
    if (!timer_.SetEnabled(true)) TimerRefused();
  }
  void StopTimer() override { timer_.SetEnabled(false); }
  virtual void TimerRefused() {}

  std::optional<SeededRandom> random_;  // seeded once, by DealFirstBoard or a kept game
  GameFlow flow_{static_cast<Game&>(*this), static_cast<FlowPlatform&>(*this)};

 private:
  std::int32_t Draw() override { return random_->Draw(); }

  TickTimer& timer_;
  Sound* ok_ = nullptr;
  Sound* bad_ = nullptr;
};

}  // namespace porune
