// The 46 tile pictures side by side: 42 tiles sharing one body, then the four frames of a
// vanishing tile (the last of them empty).
#include "tile_parts.h"

namespace porune::art {

QImage TileStrip(const Fonts& fonts, int scale) {
  const int w = kTileW * scale;
  QImage strip(w * kPictures, kTileH * scale, QImage::Format_ARGB32);
  // Nothing is drawn at picture 45, so this fill is what makes the last frame of the vanishing
  // tile empty.
  strip.fill(Qt::transparent);
  QPainter p(&strip);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  for (int n = 0; n < 42; ++n)
    p.drawImage(n * w, 0, Tile(fonts, n, scale));
  const QImage cracked = CrackedTile(false, scale);
  const QImage wider = CrackedTile(true, scale);
  p.drawImage(42 * w, 0, cracked);
  p.drawImage(43 * w, 0, wider);
  // Cut from the wider-cracked frame, so the shards carry the cracks seen just before.
  p.drawImage(44 * w, 0, CrumblingTile(wider, scale));
  // The painter has to let go of the strip before its rows are written directly.
  p.end();
  // One-bit mask: every pixel fully opaque or fully transparent.
  for (int y = 0; y < strip.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(strip.scanLine(y));
    for (int x = 0; x < strip.width(); ++x) {
      // Alpha of 128 and more becomes 255 with the colour kept, which works because this format is
      // not premultiplied; anything less becomes 0, colour included.
      line[x] = qAlpha(line[x]) >= 128 ? (line[x] | 0xFF000000u) : 0u;
    }
  }
  return strip;
}

}  // namespace porune::art
