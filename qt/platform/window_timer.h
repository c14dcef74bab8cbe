// The window's tick timer, over a QTimer: while enabled, a tick every interval through the event
// loop, modal dialogs' loops included. Enabling it while it runs changes nothing: its ticks keep
// their cadence.
#pragma once

#include <QTimer>

#include "window_parts.h"

namespace porune {

class WindowTimer : public TickTimer {
 public:
  explicit WindowTimer(int intervalMs) { timer_.setInterval(intervalMs); }

  // Runs `onTick` on `context`'s thread at each tick, while `context` lives.
  template <class Handler>
  void OnTimer(const QObject* context, Handler onTick) {
    QObject::connect(&timer_, &QTimer::timeout, context, onTick);
  }
  int Interval() const { return timer_.interval(); }
  bool Enabled() const override { return timer_.isActive(); }
  bool SetEnabled(bool enabled) override {
    if (enabled != timer_.isActive()) enabled ? timer_.start() : timer_.stop();
    return true;
  }
  // Starts a running timer afresh. Qt delivers no timeout again while that same timeout is still
  // being handled, so a modal loop opened inside a tick would see no ticks; a fresh start gives
  // that loop its ticks.
  void Rearm() {
    if (timer_.isActive()) timer_.start();
  }

 private:
  QTimer timer_;
};

}  // namespace porune
