// The one thread of the process that talks to the sound system (MCI and the wave output). The
// window hands it work and goes on at once; only start-up waits for it, to learn whether a sound
// opens. A sound system that stops answering holds this thread and the sound, never the window,
// and the program's end does not wait for it.
#pragma once

#include <functional>

namespace porune {

// Runs `work` on the sound thread after everything handed to it before, and returns at once.
void PostToSoundThread(std::function<void()> work);

// Runs `work` on the sound thread and waits until it has run, or `ms` milliseconds have passed;
// false when it had not run by then (it still runs later, so it must not refer to the caller's
// locals).
bool RunOnSoundThread(std::function<void()> work, unsigned ms);

// Whether the sound thread has done all it was handed, waiting at most `ms` milliseconds for it.
bool SoundThreadDone(unsigned ms);

}  // namespace porune
