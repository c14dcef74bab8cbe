// The parts the tile strip is put together from, each drawn in a room of its own: the body that
// every tile shares (tile_body.cpp), the symbols on the 42 faces (tile_faces.cpp) and the frames
// of a vanishing tile (vanishing.cpp). Each draws in picture pixels, at `scale` device pixels a
// picture pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include "assets.h"

namespace porune::art {

// The body's face colour, also the light inside the circles' symbols.
const QColor kCream(255, 239, 223);

// A painter on `img` that takes picture pixels, so that the same drawing code draws every scale
// at its full resolution.
void ScalePainter(QPainter& p, int scale);
// A tile with its body and an empty face, transparent around it.
QImage BlankTile(int scale);
// Tile `n` (0..41) with its symbol on the body.
QImage Tile(const Fonts& f, int n, int scale);
// The first two frames of a vanishing tile: the body cracked, or cracked wider and darker.
QImage CrackedTile(bool wide, int scale);
// The third: shards of `cracked` with gaps between them, with crumbs.
QImage CrumblingTile(const QImage& cracked, int scale);

}  // namespace porune::art
