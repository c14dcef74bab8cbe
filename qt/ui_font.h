// The game's one face for text: the desktop's proportional Japanese gothic where it exists, and
// its metric-compatible stand-in otherwise, at a size in pixels.
#pragma once

#include <QFont>

namespace porune {

QFont GameFont(int pixelSize, bool bold = false);

}  // namespace porune
