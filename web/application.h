// The web edition's message loop. The browser hands over presses, menu picks and ticks one by
// one; the game's handlers may suspend inside a dialog or its 300 ms pause, and the page goes on
// meanwhile. Application keeps the desktop's order of things all the same: while a handler pauses,
// every input waits its turn and the ticks that fall due come afterwards as one; while a dialog is
// up, the ticks go on and the main window takes no input. It also makes sure that at most one
// handler is ever suspended.
#pragma once

#include <deque>

namespace porune {

class Application {
 public:
  enum class EventKind { Tick, MouseDown, MouseUp, MenuPick };
  struct Event {
    EventKind kind;
    int button = 0;  // MouseDown, MouseUp: the mouse button; MenuPick: the item
    double x = 0;    // CSS pixels on the client canvas
    double y = 0;
  };

  // Runs `event` now, or later in its turn.
  void Post(const Event& event);

  // Blocks the game for `milliseconds`: nothing else reaches it meanwhile.
  void Sleep(int milliseconds);
  // Lets the browser run what it has waiting, then goes on; nothing reaches the game meanwhile.
  // Once told the start is short (StartInSteps(false)), it goes straight on instead.
  void Yield();
  void StartInSteps(bool steps) { steps_ = steps; }
  // A dialog is being shown modally: ticks go on, input to the main window is dropped.
  void BeginModal() { ++modal_; }
  void EndModal() { --modal_; }
  // Whether a handler is suspended, so that no other may suspend now.
  bool Waiting() const { return sleeping_ || modal_ > 0; }
  // The main window has closed: nothing more reaches the game.
  void Quit() { quit_ = true; }
  bool Quitting() const { return quit_; }

 private:
  void Run(const Event& event);

  bool running_ = false;   // a handler is on the stack (maybe suspended)
  bool sleeping_ = false;  // ... suspended in Sleep
  int modal_ = 0;
  bool quit_ = false;
  bool tickDue_ = false;
  bool steps_ = true;  // Yield() yields
  std::deque<Event> queued_;
};

// The one message loop of the program.
extern Application App;

}  // namespace porune
