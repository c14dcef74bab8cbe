// A window timer (WM_TIMER to its owner window): it keeps firing inside modal loops, and ticks
// that fall due while the thread is busy arrive as one.
#pragma once

#include <windows.h>

#include "window_parts.h"

namespace porune {

class WindowTimer : public TickTimer {
 public:
  explicit WindowTimer(unsigned intervalMs) : interval_(intervalMs) {}
  ~WindowTimer() override { SetEnabled(false); }
  WindowTimer(const WindowTimer&) = delete;
  WindowTimer& operator=(const WindowTimer&) = delete;

  void Attach(HWND owner, UINT_PTR id) {
    owner_ = owner;
    id_ = id;
  }
  UINT_PTR Id() const { return id_; }
  unsigned Interval() const { return interval_; }
  bool Enabled() const override { return enabled_; }
  // Returns false when the system refuses a timer.
  bool SetEnabled(bool on) override {
    if (on == enabled_ || owner_ == nullptr) return true;
    if (on) {
      if (SetTimer(owner_, id_, interval_, nullptr) == 0) return false;
    } else if (IsWindow(owner_)) {
      KillTimer(owner_, id_);
    }
    enabled_ = on;
    return true;
  }

 private:
  unsigned interval_;
  HWND owner_ = nullptr;
  UINT_PTR id_ = 0;
  bool enabled_ = false;
};

}  // namespace porune
