/*
 * Hands the command line to RunGame and exits with its result.
 */
#include "startup.h"

int main(int argc, char** argv) {
  return porune::RunGame(argc, argv);
}
