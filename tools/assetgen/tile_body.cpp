// The body every tile shares: its outline, face, border and front edge, line by line in their
// exact colours at any scale.
#include <algorithm>

#include "tile_parts.h"

namespace porune::art {
namespace {

// The body at `scale` device pixels per picture pixel: every line of it keeps its exact colour and
// grows to `scale` pixels across.
void DrawBody(QImage& img, int scale) {
  for (int dy = 0; dy < (kTileH - 1) * scale; ++dy) {
    for (int dx = 0; dx < kTileW * scale; ++dx) {
      const int x = dx / scale, y = dy / scale;
      const int e = std::min(x, kTileW - 1 - x);  // distance from the nearer side
      QColor c;
      if (e == 0) {
        c = y <= 47 ? kBlack : kEdgeSide;
      } else if (y == 0) {
        c = kBlack;
      } else if (y <= 43 && (e == 1 || y == 1)) {
        c = kGreyBrown;
      } else if (y <= 43 && (e == 2 || y == 2)) {
        c = kBeige;
      } else if (y <= 43) {
        c = kCream;
      } else if (y == 44 || y == 46) {
        c = kBorderLight;
      } else if (y == 45) {
        c = kBorderDark;
      } else if (y <= 48) {
        c = kCream;
      } else {
        c = kEdge[y - 49];
      }
      img.setPixelColor(dx, dy, c);
    }
  }
}

}  // namespace

void ScalePainter(QPainter& p, int scale) {
  if (scale != 1) p.scale(scale, scale);
}

QImage BlankTile(int scale) {
  QImage img(kTileW * scale, kTileH * scale, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  DrawBody(img, scale);
  return img;
}

}  // namespace porune::art
