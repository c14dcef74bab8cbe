// Program start-up: the main window (which opens the sounds, deals and starts the tick), the two
// dialogs, then the message loop. Returns the program's exit code: 0 once the main window has
// closed, 1 when a sound could not be opened (after telling the player in a message box; no game
// window has shown then).
#pragma once

namespace porune {

int RunGame();

}  // namespace porune
