// The Qt event loop run for a while, for the programs that play sounds and wait on them outside
// the game (the sound tests and the sound measures): one definition of that pause for both.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace porune {

// Runs this thread's events for `ms` milliseconds: timers, a player's events and queued calls go
// on meanwhile. A pause between steps, never a wait for a state (that wants a deadline and a
// condition of its own).
inline void RunEventsFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QThread::msleep(1);
  }
}

}  // namespace porune
