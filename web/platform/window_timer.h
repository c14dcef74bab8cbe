// The page's one timer: while enabled, a tick every interval, delivered through the message loop.
// Enabling it while it runs changes nothing: its ticks keep their cadence.
#pragma once

#include "page.h"

namespace porune {

class WindowTimer {
 public:
  explicit WindowTimer(int milliseconds) : interval_(milliseconds) {}
  void SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    porune_timer(enabled ? interval_ : 0);
  }
  bool Enabled() const { return enabled_; }

 private:
  int interval_;
  bool enabled_ = false;
};

}  // namespace porune
