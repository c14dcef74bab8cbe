// The parts of a main window that the game's rules and flow act through, alike in every edition
// and built by each with its own toolkit: a sound, the two modal dialogs and the tick's timer.
// GameWindow answers the rules' GameHost and the flow's timer calls through them, so that what
// each edition writes is only the part itself. Plain C++.
#pragma once

#include <string_view>

#include "host.h"

namespace porune {

// A sound opened at start-up.
class Sound {
 public:
  virtual ~Sound() = default;
  // Starts the sound and returns at once; never reports a failure.
  virtual void Play() = 0;
};

// The no-moves dialog.
class OverQuestion {
 public:
  virtual ~OverQuestion() = default;
  // Shows it modally: mrOk (1) to play again, mrCancel (2) to quit.
  virtual int ShowModal() = 0;
};

// The hint dialog.
class HintQuestion {
 public:
  virtual ~HintQuestion() = default;
  // Puts a text (UTF-8) into one of its number labels.
  virtual void SetCaption(HintLabel label, std::string_view text) = 0;
  // Shows it modally; the result is not used.
  virtual int ShowModal() = 0;
};

// The program's two dialogs, once its start-up has made them (after the main window), and null
// before: each edition's OverDlg and HintDlg, as its start-up tells.
OverQuestion* ProgramOverQuestion();
HintQuestion* ProgramHintQuestion();

// The timer that drives the tick: while enabled, a tick every interval. Enabling it while it
// runs changes nothing: its ticks keep their cadence.
class TickTimer {
 public:
  virtual ~TickTimer() = default;
  virtual bool Enabled() const = 0;
  // False when the system refuses a timer; it stays disabled then.
  virtual bool SetEnabled(bool enabled) = 0;
};

}  // namespace porune
