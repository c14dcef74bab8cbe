// The parts the tile strip is put together from, each drawn in a room of its own: the body that
// every tile shares (tile_body.cpp), the symbols on the 42 faces (tile_faces.cpp) and the frames
// of a vanishing tile (vanishing.cpp), with the colours they share. Each draws in picture pixels,
// at `scale` device pixels a picture pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

#include "assets.h"

namespace porune::art {

// The tiles' colours. The body's:
const QColor kBlack(0, 0, 0);
const QColor kGreyBrown(128, 111, 95);
const QColor kBeige(224, 208, 192);
const QColor kCream(255, 239, 223);  // also the light inside the circles
const QColor kBorderLight(176, 159, 144);
const QColor kBorderDark(79, 63, 47);
const QColor kEdge[4] = {{160, 159, 224}, {128, 127, 239}, {0, 0, 255}, {31, 31, 159}};
const QColor kEdgeSide(32, 47, 128);
// Under a vanishing tile's front edge: the board's green in the tile's shadow.
const QColor kShadow(0, 48, 0);
// The symbols':
const QColor kInk(18, 14, 12);
const QColor kDarkRed(168, 18, 24);
const QColor kRed(212, 28, 32);
const QColor kGreen(0, 136, 72);
const QColor kDarkGrey(52, 56, 72);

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
