// grab_check SCREENSHOT SCALE ASSET-DIR: finds the game's window on a screenshot of a whole
// output at SCALE (1 or 2) and checks that it shows a freshly dealt board drawn from the art for
// that scale, pixel for pixel: the top frame strip, and every one of the 144 cells' bands one of
// the 42 tile pictures over the board's green. Exit code 0 when it does; otherwise 1, with what
// was found on standard error.
#include <QImage>
#include <cstdio>

namespace {

QImage Load(const QString& path) {
  QImage image(path);
  image.setDevicePixelRatio(1);  // "@2x" in a name sets 2; pixels are addressed here
  return image.convertToFormat(QImage::Format_RGB32);
}

bool Matches(const QImage& shot, int left, int top, const QImage& part) {
  if (left < 0 || top < 0 || left + part.width() > shot.width() ||
      top + part.height() > shot.height()) {
    return false;
  }
  for (int y = 0; y < part.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(shot.constScanLine(top + y)) + left;
    const auto* b = reinterpret_cast<const QRgb*>(part.constScanLine(y));
    for (int x = 0; x < part.width(); ++x) {
      if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF)) return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SCREENSHOT SCALE ASSET-DIR\n", argv[0]);
    return 2;
  }
  const QImage shot = Load(QString::fromLocal8Bit(argv[1]));
  const int s = std::atoi(argv[2]);
  const QString assets = QString::fromLocal8Bit(argv[3]) + "/";
  const QString suffix = s == 1 ? QString() : QStringLiteral("@%1x").arg(s);
  const QImage frame = Load(assets + "frame_h" + suffix + ".png");
  QImage strip(assets + "haipic" + suffix + ".png");
  if (shot.isNull() || frame.isNull() || strip.isNull() || (s != 1 && s != 2)) {
    std::fprintf(stderr, "cannot read the screenshot or the art\n");
    return 2;
  }
  // Every picture over the board's green, through its one-bit mask.
  strip = strip.convertToFormat(QImage::Format_ARGB32);
  QImage tiles(strip.size(), QImage::Format_RGB32);
  tiles.fill(qRgb(0, 80, 0));
  for (int y = 0; y < strip.height(); ++y) {
    for (int x = 0; x < strip.width(); ++x) {
      if (qAlpha(strip.pixel(x, y)) == 255) tiles.setPixel(x, y, strip.pixel(x, y));
    }
  }
  // The window: where the top frame strip lies, exactly.
  int left = -1, top = -1;
  for (int y = 0; y < shot.height() && left < 0; ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      if (Matches(shot, x, y, frame)) {
        left = x, top = y;
        break;
      }
    }
  }
  if (left < 0) {
    std::fprintf(stderr, "the frame strip at scale %d is nowhere on the screenshot\n", s);
    return 1;
  }
  // Each cell's band: the first 46 pixel rows (times the scale) of its picture.
  const int w = 36 * s, band = 46 * s;
  int shown = 0;
  for (int cy = 0; cy < 8; ++cy) {
    for (int cx = 0; cx < 18; ++cx) {
      const int x = left + (32 + 36 * cx) * s, y = top + (32 + 46 * cy) * s;
      for (int kind = 0; kind < 42; ++kind) {
        if (Matches(shot, x, y, tiles.copy(kind * w, 0, w, band))) {
          ++shown;
          break;
        }
      }
    }
  }
  std::fprintf(stderr, "window at %d,%d: %d of 144 cells show a tile picture of scale %d\n", left,
               top, shown, s);
  return shown == 144 ? 0 : 1;
}
