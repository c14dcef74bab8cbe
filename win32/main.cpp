/*
 * Hands control to the game and returns its result as exit code.
 */
#include <windows.h>

#include "startup.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return porune::RunGame();
}
