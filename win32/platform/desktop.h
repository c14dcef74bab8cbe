// Where top-level windows go, and how an error inside an event handler reaches the player.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace porune {

// The top-left corner that centres a window of this outer size on the desktop's work area.
POINT CentredOnWorkArea(int outerWidth, int outerHeight);

// The system's own words for an error code (GetLastError), in the desktop's language.
std::string SystemErrorText(unsigned long code);

// Shows a message box with a stop icon, owned by `owner` (which may be null).
void ShowErrorBox(HWND owner, std::string_view caption, std::string_view text);

}  // namespace porune
