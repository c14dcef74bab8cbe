/*
 * Picks one of two strip-name sets, as UsesLargeArt(dpi) decides.
 */
#include "scaled_art.h"

namespace porune {

ArtNames ArtNamesForDpi(int dpi) {
  if (!UsesLargeArt(dpi)) return {L"HAIPIC", L"FRAME_H", L"FRAME_V"};
  return {L"HAIPIC2X", L"FRAME_H2X", L"FRAME_V2X"};
}

}  // namespace porune
