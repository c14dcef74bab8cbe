// Draws the whole board into the hidden buffer, as one tick does: the background, then every
// cell row by row from the top, a selected tile inverted right after its picture, and each
// vanishing tile moved one frame on after it has been drawn.
#pragma once

#include <QColor>
#include <QImage>

#include "board.h"

class QPainter;

namespace porune {

class PictureStrip;

inline constexpr int kCellWidth = 36;   // horizontal pitch, and a tile picture's width
inline constexpr int kCellPitch = 46;   // vertical pitch
inline constexpr int kTileHeight = 54;  // a tile picture's height
inline constexpr int kBoardWidth = kColumns * kCellWidth;                    // 648
inline constexpr int kBoardHeight = (kRows - 1) * kCellPitch + kTileHeight;  // 376
inline const QColor kBoardGreen{0, 80, 0};

// Makes a buffer of the board's size in the format the renderer draws in.
QImage MakeBoardPicture();

// `painter` is active on `back` for the whole run, so that drawing allocates nothing.
// Returns true when a vanishing cell was met.
bool DrawBoard(QImage& back, QPainter& painter, const PictureStrip& strip,
               TCell (&board)[kColumns][kRows]);

}  // namespace porune
