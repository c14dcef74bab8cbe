// Program start-up: the main window (which opens the sounds, deals and starts the tick), then the
// message loop; the two dialogs are built once the first board shows, or sooner when the game
// asks for one. Returns the program's exit code: 0 once the main window has
// closed, 1 when a sound could not be opened (after telling the player in a message box; no game
// window has shown then).
#pragma once

namespace porune {

int RunGame();

}  // namespace porune
