// The dots per inch a window is shown at, and window sizes for them, on every Windows version the
// game runs on: the calls that newer systems offer for per-monitor densities are looked up when
// the program starts; where they are missing, every window has the system's one density.
#pragma once

#include <windows.h>

namespace porune {

// The density of the screen `window` is on; the system's density for a null window.
int WindowDpi(HWND window);

// The outer rectangle of a window with this style whose client area is `client`, at `dpi`.
RECT OuterForClient(RECT client, DWORD style, DWORD exStyle, int dpi);

}  // namespace porune
