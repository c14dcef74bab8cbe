// Every picture and sound of the game, drawn and synthesised from scratch: what the generator
// writes into assets/ and the contact sheets. Every function is deterministic: the same inputs
// (fonts, Qt version) give the same bytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <vector>

#include "paint.h"

namespace porune::art {

constexpr int kTileW = 36;
constexpr int kTileH = 54;
constexpr int kPictures = 46;

// Every picture of the board comes at `scale` 1 (its size on a desktop of 96 pixels per inch) and
// at 2 (twice as many pixels each way), drawn by the same code at that resolution.

// The tile strip: 46 pictures of 36 x 54 (times scale) side by side, alpha only 0 or 255.
QImage TileStrip(const Fonts& fonts, int scale);
// The numbered frame strips, 712 x 32 and 32 x 376 (times scale).
QImage FrameStripH(int scale);
QImage FrameStripV(int scale);
// The program icon: 32 x 32, at most 16 colours plus transparency.
QImage Icon();
// The same design at `size` x `size` in full colour, for desktop menus that want larger icons.
QImage IconAt(int size);
// The same design for launchers that crop an icon to a shape of their own (a circle, a rounded
// square): `size` x `size`, opaque, the board's green all over and the design within the middle
// circle of 40% of the size.
QImage MaskableIconAt(int size);
// The icon as a Windows .ico file: one 32 x 32 picture, 4 bits per pixel with an AND mask.
QByteArray IconFile(const QImage& icon);
// The two sounds as mono 16-bit samples at kSoundRate.
constexpr int kSoundRate = 44100;
std::vector<std::int16_t> OkSound();
std::vector<std::int16_t> BadSound();
// Every tile at four times its board size with its index, and both frame strips at twice theirs,
// from art drawn at `scale`.
QImage ContactSheet(const QImage& tiles, const QImage& frameH, const QImage& frameV,
                    const Fonts& fonts, int scale);

}  // namespace porune::art
