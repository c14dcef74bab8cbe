// Draws the whole board into the hidden buffer, as one tick does: the background, then every
// cell row by row from the top, a selected tile inverted right after its picture, and each
// vanishing tile moved one frame on after it has been drawn. Everything is drawn in device
// pixels: at a device pixel ratio above 1 the buffer and the tile pictures have the device's
// size, so the board is as sharp as the screen allows.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include "board.h"
#include "board_drawing.h"
#include "layout.h"

class QPainter;

namespace porune {

class PictureStrip;

inline QColor ToQColor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

// The board's geometry in device pixels for one device pixel ratio: the cells' places that every
// edition shares (CellPlaces::ForDpi) at the ratio's density, with the buffer's size and the ratio
// it carries (at ratio 1: 648 x 376, 36 x 54, columns 36 apart, rows 46 apart).
struct BoardGeometry : CellPlaces {
  BoardGeometry() : CellPlaces(CellPlaces::Logical()) {}

  qreal ratio = 1;
  int width = kBoardWidth;
  int height = kBoardHeight;

  static BoardGeometry ForRatio(qreal ratio);
};

// Makes a buffer of the board's device size in the format the renderer draws in, with the ratio
// set on it.
QImage MakeBoardPicture(const BoardGeometry& geometry = BoardGeometry::ForRatio(1));

// `painter` is active on `back` for the whole run, so that drawing allocates nothing; `back` is
// addressed in device pixels (it carries no ratio of its own) and `strip` holds pictures of
// geometry.tileWidth x geometry.tileHeight. Returns true when a vanishing cell was met.
bool DrawBoard(QImage& back, QPainter& painter, const PictureStrip& strip,
               TCell (&board)[kColumns][kRows],
               const BoardGeometry& geometry = BoardGeometry::ForRatio(1));

// Redraws only what changed in the changed cells' rectangles of a board drawn before (see
// DrawChangedCells), with the same pixels as a whole drawing; changes.shown tells what to hand on.
// Returns true when a vanishing cell was met.
bool DrawBoardChanges(QImage& back, QPainter& painter, const PictureStrip& strip,
                      TCell (&board)[kColumns][kRows], BoardChanges& changes,
                      const BoardGeometry& geometry = BoardGeometry::ForRatio(1));

inline QRect ToQRect(const PixelRect& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}

}  // namespace porune
