// Marks the steps of start-up in a measuring build (configured with PORUNE_STARTUP_MARKS=ON):
// each mark goes to the debugger's output, which Wine prints with its time stamps under
// WINEDEBUG=+timestamp,+debugstr, beside the libraries it loads (+loaddll). In every other build
// a mark is nothing.
#pragma once

#ifdef PORUNE_STARTUP_MARKS
#include <windows.h>
#define PORUNE_STARTUP_MARK(text) OutputDebugStringA("porune-startup: " text "\n")
#else
#define PORUNE_STARTUP_MARK(text) ((void)0)
#endif
