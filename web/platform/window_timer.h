// The page's one timer: while enabled, a tick every interval, delivered through the message loop.
// Enabling it while it runs changes nothing: its ticks keep their cadence.
#pragma once

#include "page.h"
#include "window_parts.h"

namespace porune {

class WindowTimer : public TickTimer {
 public:
  explicit WindowTimer(int milliseconds) : interval_(milliseconds) {}
  bool SetEnabled(bool enabled) override {
    if (enabled == enabled_) return true;
    enabled_ = enabled;
    porune_timer(enabled ? interval_ : 0);
    return true;
  }
  bool Enabled() const override { return enabled_; }

 private:
  int interval_;
  bool enabled_ = false;
};

}  // namespace porune
