// The numbered frame strips around the board: white digits one picture pixel across on the
// board's green.
#include <QPainterPath>

#include "assets.h"

namespace porune::art {
namespace {

const QRgb kGreen = qRgb(0, 80, 0);
const QRgb kWhite = qRgb(255, 255, 255);
constexpr int kDigitW = 9;
constexpr int kDigitH = 15;
constexpr int kDigitGap = 2;

// The ten digits as they look, five to a row with a space between them: each 15 rows of 9
// pixels, strokes one pixel wide.
constexpr int kDigitsAcross = 5;
const char* const kDigitRows[10 / kDigitsAcross * kDigitH] = {
    // 0         1         2         3         4
    "...###... ....#.... ..#####.. .#######. ......#..",
    "..#...#.. ...##.... .#.....#. #.......# .....##..",
    ".#.....#. ..#.#.... #.......# ........# ....#.#..",
    "#.......# .#..#.... ........# ........# ....#.#..",
    "#.......# ....#.... ........# ........# ...#..#..",
    "#.......# ....#.... ........# .......#. ...#..#..",
    "#.......# ....#.... .......#. ...####.. ..#...#..",
    "#.......# ....#.... ......#.. .......#. ..#...#..",
    "#.......# ....#.... .....#... ........# .#....#..",
    "#.......# ....#.... ....#.... ........# #.....#..",
    "#.......# ....#.... ...#..... ........# #########",
    "#.......# ....#.... ..#...... ........# ......#..",
    ".#.....#. ....#.... .#....... ........# ......#..",
    "..#...#.. ....#.... #........ #.......# ......#..",
    "...###... .#######. ######### .#######. ......#..",
    // 5         6         7         8         9
    "######### ...####.. ######### ..#####.. ..#####..",
    "#........ ..#...... ........# .#.....#. .#.....#.",
    "#........ .#....... .......#. #.......# #.......#",
    "#........ #........ .......#. #.......# #.......#",
    "#........ #........ ......#.. #.......# #.......#",
    "#.#####.. #........ ......#.. .#.....#. #.......#",
    "##.....#. #.#####.. .....#... ..#####.. .#.....##",
    "........# ##.....#. .....#... .#.....#. ..#####.#",
    "........# #.......# ....#.... #.......# ........#",
    "........# #.......# ....#.... #.......# ........#",
    "........# #.......# ....#.... #.......# ........#",
    "........# #.......# ...#..... #.......# .......#.",
    "........# #.......# ...#..... #.......# ......#..",
    "#......#. .#.....#. ...#..... .#.....#. .....#...",
    ".######.. ..#####.. ...#..... ..#####.. ..###....",
};

bool Ink(int digit, int x, int y) {
  if (x < 0 || y < 0 || x >= kDigitW || y >= kDigitH) return false;
  const int row = digit / kDigitsAcross * kDigitH + y;
  return kDigitRows[row][digit % kDigitsAcross * (kDigitW + 1) + x] == '#';
}

// The digit as the line through the centres of its pixels: each pixel joined to its right, lower
// and diagonal neighbours (a diagonal only where no pixel beside it already turns the corner).
QPainterPath DigitStrokes(int digit) {
  QPainterPath path;
  auto centre = [](int x, int y) { return QPointF(x + 0.5, y + 0.5); };
  for (int y = 0; y < kDigitH; ++y) {
    for (int x = 0; x < kDigitW; ++x) {
      if (!Ink(digit, x, y)) continue;
      bool joined = false;
      auto join = [&](int nx, int ny) {
        path.moveTo(centre(x, y));
        path.lineTo(centre(nx, ny));
        joined = true;
      };
      if (Ink(digit, x + 1, y)) join(x + 1, y);
      if (Ink(digit, x, y + 1)) join(x, y + 1);
      for (int side : {-1, 1}) {
        if (Ink(digit, x + side, y + 1) && !Ink(digit, x + side, y) && !Ink(digit, x, y + 1))
          join(x + side, y + 1);
      }
      joined = joined || Ink(digit, x - 1, y) || Ink(digit, x, y - 1) ||
               (Ink(digit, x - 1, y - 1) && !Ink(digit, x - 1, y) && !Ink(digit, x, y - 1)) ||
               (Ink(digit, x + 1, y - 1) && !Ink(digit, x + 1, y) && !Ink(digit, x, y - 1));
      if (!joined) {  // a lone pixel: a dot
        path.moveTo(centre(x, y));
        path.lineTo(centre(x, y));
      }
    }
  }
  return path;
}

// At scale 1 the digit is set pixel by pixel. Larger scales draw the same design as strokes one
// picture pixel wide, so that the slanted and curved parts are smooth at full resolution instead
// of blocks of `scale` pixels.
void DrawDigit(QImage& img, int left, int top, int digit, int scale) {
  if (scale == 1) {
    for (int y = 0; y < kDigitH; ++y) {
      for (int x = 0; x < kDigitW; ++x) {
        if (Ink(digit, x, y)) img.setPixel(left + x, top + y, kWhite);
      }
    }
    return;
  }
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(scale, scale);
  p.translate(left, top);
  p.strokePath(DigitStrokes(digit),
               QPen(QColor(kWhite), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Draws `number` with the centre of its digits at column `cx` (between two columns for two digits)
// and its 15 rows centred on row `cy`, in picture pixels.
void DrawNumber(QImage& img, int cx, int cy, int number, int scale) {
  const int top = cy - kDigitH / 2;
  if (number < 10) {
    DrawDigit(img, cx - kDigitW / 2, top, number, scale);
  } else {
    const int left = cx - kDigitW - kDigitGap / 2;
    DrawDigit(img, left, top, number / 10, scale);
    DrawDigit(img, left + kDigitW + kDigitGap, top, number % 10, scale);
  }
}

}  // namespace

QImage FrameStripH(int scale) {
  QImage img(712 * scale, 32 * scale, QImage::Format_RGB32);
  img.fill(kGreen);
  for (int n = 1; n <= 18; ++n)
    DrawNumber(img, 50 + 36 * (n - 1), 16, n, scale);
  return img;
}

QImage FrameStripV(int scale) {
  QImage img(32 * scale, 376 * scale, QImage::Format_RGB32);
  img.fill(kGreen);
  for (int n = 1; n <= 8; ++n)
    DrawNumber(img, 16, 23 + 46 * (n - 1), n, scale);
  return img;
}

}  // namespace porune::art
