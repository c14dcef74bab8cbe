/*
 * Picks all three strip names by one art scale, so tiles and frame match.
 */
#include "scaled_art.h"

namespace porune {

ArtNames ArtNamesForDpi(int dpi) {
  switch (ArtScaleForDpi(dpi, kDesktopLargestScale)) {
    case 1:
      return {L"HAIPIC", L"FRAME_H", L"FRAME_V"};
    case 2:
      return {L"HAIPIC2X", L"FRAME_H2X", L"FRAME_V2X"};
    case 3:
      return {L"HAIPIC3X", L"FRAME_H3X", L"FRAME_V3X"};
    // Any scale outside 1 to 3 gets the 4x names.
    default:
      return {L"HAIPIC4X", L"FRAME_H4X", L"FRAME_V4X"};
  }
}

}  // namespace porune
