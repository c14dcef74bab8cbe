// The tab's own session storage, where the game is kept for as long as the browser keeps the
// tab: a reload, or a discarded tab brought back, finds it; a new tab or window starts without.
#pragma once

extern "C" {

// The kept game's length in bytes, or -1 when the tab keeps none (or has no storage).
int porune_session_length();
// Copies the kept game, with a terminating zero, into `text` of `size` bytes.
void porune_session_read(char* text, int size);
// Forgets the kept game; a non-empty `why` goes to the console as a warning.
void porune_session_drop(const char* why);
// From now on the game is kept whenever the page is hidden or left, as porune_save() gives it.
void porune_session_watch();

// What the page calls, in C++: the game to keep, or null to leave what is kept as it is. It only
// reads the game, so it may run while the game waits in a dialog or its pause.
const char* porune_save();
}
