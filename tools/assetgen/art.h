// The pictures and sounds of the game, drawn and synthesised from scratch. Every function is
// deterministic: the same inputs (fonts, Qt version) give the same bytes.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <vector>

namespace porune::art {

constexpr int kTileW = 36;
constexpr int kTileH = 54;
constexpr int kPictures = 46;

// The two faces the text on the tiles is cut from, loaded by file path.
struct Fonts {
  QFont mincho;
  QFont gothic;
};
Fonts LoadFonts();  // throws std::runtime_error when a face is missing

// A small deterministic generator (the standard library's distributions differ between vendors).
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed * 2862933555777941757ull + 3037000493ull) {}
  std::uint32_t Next();
  double Uniform(double lo, double hi);  // [lo, hi)
  int Below(int n);                      // 0..n-1

 private:
  std::uint64_t state_;
};

// Fills `text` as an outline (no hinting, no font renderer settings), scaled by `scale` about the
// glyph's own bounding box and centred on `centre`; `bold` strokes the outline to thicken it.
void FillText(QPainter& p, const QFont& font, const QString& text, QPointF centre, double scaleX,
              double scaleY, const QColor& colour, double bold);
// The bounding box of `text` in `font` at scale 1.
QRectF TextBox(const QFont& font, const QString& text);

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
