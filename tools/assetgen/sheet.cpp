// The contact sheet: every tile four times its board size with its index, nine to a row, then both
// frame strips at twice their size. Art drawn at `scale` is enlarged 4 / scale and 2 / scale
// times, so that the sheets of every scale line up and show each scale's own pixels.
#include "assets.h"

namespace porune::art {

QImage ContactSheet(const QImage& tiles, const QImage& frameH, const QImage& frameV,
                    const Fonts& fonts, int scale) {
  constexpr int kScale = 4, kPerRow = 9, kMargin = 16, kLabel = 28;
  const int tileW = kTileW * scale, tileH = kTileH * scale;
  const int stripZoom = 2;
  const QSize stripH = frameH.size() / scale * stripZoom,
              stripV = frameV.size() / scale * stripZoom;
  const int cellW = kTileW * kScale + kMargin, cellH = kTileH * kScale + kLabel + kMargin;
  const int rows = (kPictures + kPerRow - 1) / kPerRow;
  const int tilesW = kMargin + kPerRow * cellW;
  const int width = tilesW + stripV.width() + kMargin;
  const int height = std::max(kMargin + rows * cellH + stripH.height() + kMargin,
                              kMargin + stripV.height() + kMargin);
  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(QColor(0, 80, 0));
  QPainter p(&sheet);
  QFont label = fonts.gothic;
  label.setPixelSize(22);
  for (int n = 0; n < kPictures; ++n) {
    const int x = kMargin + (n % kPerRow) * cellW, y = kMargin + (n / kPerRow) * cellH;
    const QImage tile = tiles.copy(n * tileW, 0, tileW, tileH);
    p.drawImage(QRect(x, y, kTileW * kScale, kTileH * kScale), tile);
    p.setPen(QPen(QColor(0, 110, 0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(x - 1, y - 1, kTileW * kScale + 1, kTileH * kScale + 1));
    FillText(p, label, QString::number(n),
             QPointF(x + kTileW * kScale / 2.0, y + kTileH * kScale + 15), 1, 1, Qt::white, 0);
  }
  const int stripTop = kMargin + rows * cellH;
  p.drawImage(QRect(QPoint(kMargin, stripTop), stripH), frameH);
  p.drawImage(QRect(QPoint(tilesW, kMargin), stripV), frameV);
  return sheet;
}

}  // namespace porune::art
