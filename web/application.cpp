/*
 * Takes the page's calls through the C functions at the end, turns each into an Event and passes
 * it by way of Post and Run to the main form. Since a handler can be suspended in the middle, Post
 * may be entered again while an earlier Post is still on the stack; the flags running_, sleeping_
 * and modal_ decide whether the newcomer runs, waits or is dropped.
 */
#include "application.h"

#include <emscripten.h>

#include "page.h"
#include "unit1.h"

namespace porune {

Application App;

void Application::Post(const Event& event) {
  if (quit_) return;
  if (sleeping_) {
    // The game is blocked: input keeps its order, and missed ticks come as one.
    if (event.kind == EventKind::Tick) {
      tickDue_ = true;
    } else {
      queued_.push_back(event);
    }
    return;
  }
  if (modal_ > 0 && event.kind != EventKind::Tick) return;  // the main window is disabled
  // A tick during a dialog runs nested inside the suspended handler's Post; only the outer call
  // drains the queue and clears running_.
  const bool outermost = !running_;
  running_ = true;
  Run(event);
  // Whatever waited while the handler slept runs now, in order, and then one tick.
  while (outermost && !sleeping_ && (!queued_.empty() || tickDue_)) {
    if (!queued_.empty()) {
      // Copied and removed before it runs, because its handler may sleep and Post then appends to
      // the same queue.
      const Event next = queued_.front();
      queued_.pop_front();
      if (modal_ == 0 && !quit_) Run(next);
    } else {
      // Cleared first, so that a tick falling due while this one sleeps is noted anew.
      tickDue_ = false;
      if (!quit_) Run(Event{EventKind::Tick});
    }
  }
  if (outermost) running_ = false;
}

void Application::Run(const Event& event) {
  if (Form1 == nullptr) return;
  switch (event.kind) {
    case EventKind::Tick:
      Form1->Timer1Timer();
      break;
    case EventKind::MouseDown:
      Form1->ClientMouseDown(event.button, event.x, event.y);
      break;
    case EventKind::MouseUp:
      Form1->ClientMouseUp(event.button, event.x, event.y);
      break;
    case EventKind::MenuPick:
      Form1->MenuPick(event.button);
      break;
  }
}

void Application::Sleep(int milliseconds) {
  // The page keeps calling Post during the sleep; this flag makes it queue instead of run.
  sleeping_ = true;
  emscripten_sleep(static_cast<unsigned>(milliseconds));
  sleeping_ = false;
}

void Application::Yield() {
  if (!steps_) return;
  sleeping_ = true;
  porune_page_yield();
  sleeping_ = false;
}

}  // namespace porune

extern "C" {

EMSCRIPTEN_KEEPALIVE void porune_tick() {
  porune::App.Post({porune::Application::EventKind::Tick});
}

EMSCRIPTEN_KEEPALIVE void porune_mouse_down(int button, double cssX, double cssY) {
  porune::App.Post({porune::Application::EventKind::MouseDown, button, cssX, cssY});
}

EMSCRIPTEN_KEEPALIVE void porune_mouse_up(int button, double cssX, double cssY) {
  porune::App.Post({porune::Application::EventKind::MouseUp, button, cssX, cssY});
}

EMSCRIPTEN_KEEPALIVE void porune_menu_pick(int item) {
  porune::App.Post({porune::Application::EventKind::MenuPick, item});
}

}  // extern "C"
