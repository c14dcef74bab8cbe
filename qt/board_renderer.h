// Draws the whole board into the hidden buffer, as one tick does: the background, then every
// cell row by row from the top, a selected tile inverted right after its picture, and each
// vanishing tile moved one frame on after it has been drawn.
#pragma once

#include <QColor>
#include <QImage>

#include "board.h"
#include "layout.h"

class QPainter;

namespace porune {

class PictureStrip;

inline QColor ToQColor(Rgb c) {
  return QColor(c.r, c.g, c.b);
}

// Makes a buffer of the board's size in the format the renderer draws in.
QImage MakeBoardPicture();

// `painter` is active on `back` for the whole run, so that drawing allocates nothing.
// Returns true when a vanishing cell was met.
bool DrawBoard(QImage& back, QPainter& painter, const PictureStrip& strip,
               TCell (&board)[kColumns][kRows]);

}  // namespace porune
