// The priority of the threads that carry the sound to the sound server. They wake every few
// milliseconds and must run at once even when every core is busy: with so small a buffer,
// waiting 20 ms for a core empties it. They ask for the priority the sound server itself runs
// at: directly where the system allows it, or else through the desktop's priority broker
// (RealtimeKit); where neither is there, they run as any other thread.
#pragma once

#include <sys/types.h>

namespace porune {

// Raises the thread with this kernel thread id; never waits for an answer.
void RaiseSoundPriority(pid_t thread);

// Raises the sound library's own threads, which hand the written sound on to the server, once
// each.
void RaiseSoundLibraryThreads();

}  // namespace porune
