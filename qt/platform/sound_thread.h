// The one thread of the process on which every sound's output stream lives, away from the
// user-interface thread, so that topping up a small buffer never waits for a tick, a dialog or
// the game's pause, and a sound server that stops answering holds this thread and the sound,
// never the window. It runs from the first sound opened until the application object goes away;
// the program's end waits for it a short while at most.
#pragma once

#include <QObject>
#include <functional>

namespace porune {

// The object whose thread is the sound thread: the context for work handed to it, and the
// thread that objects living there are moved to (home.thread()).
QObject& SoundThreadHome();

// Runs `work` on the sound thread after what was handed to it before, and returns at once.
void PostToSoundThread(std::function<void()> work);

// Runs `work` on the sound thread and waits until it has run or `ms` milliseconds have passed;
// false when it had not run by then (it still runs later, so it must not refer to the caller's
// locals).
bool RunOnSoundThread(std::function<void()> work, int ms);

// Ends the sound thread once it has finished what it was handed, waiting a short while at most;
// false when it is still held by the sound server then. Such a thread, and the sound library
// under it, cannot be taken down: the program's end must then leave without tearing down the
// sound library (std::_Exit), as the process's end takes everything at once. The application
// object's end does the same wait, for programs that never call this.
bool EndSoundThread();

}  // namespace porune
