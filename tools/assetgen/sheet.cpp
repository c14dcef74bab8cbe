// The contact sheet: every tile at 4x with its index, nine to a row, then both frame strips at 2x.
#include "art.h"

namespace porune::art {

QImage ContactSheet(const QImage& tiles, const QImage& frameH, const QImage& frameV,
                    const Fonts& fonts) {
  constexpr int kScale = 4, kPerRow = 9, kMargin = 16, kLabel = 28;
  const int cellW = kTileW * kScale + kMargin, cellH = kTileH * kScale + kLabel + kMargin;
  const int rows = (kPictures + kPerRow - 1) / kPerRow;
  const int tilesW = kMargin + kPerRow * cellW;
  const int width = tilesW + frameV.width() * 2 + kMargin;
  const int height = std::max(kMargin + rows * cellH + frameH.height() * 2 + kMargin,
                              kMargin + frameV.height() * 2 + kMargin);
  QImage sheet(width, height, QImage::Format_RGB32);
  sheet.fill(QColor(0, 80, 0));
  QPainter p(&sheet);
  QFont label = fonts.gothic;
  label.setPixelSize(22);
  for (int n = 0; n < kPictures; ++n) {
    const int x = kMargin + (n % kPerRow) * cellW, y = kMargin + (n / kPerRow) * cellH;
    const QImage tile = tiles.copy(n * kTileW, 0, kTileW, kTileH);
    p.drawImage(QRect(x, y, kTileW * kScale, kTileH * kScale), tile);
    p.setPen(QPen(QColor(0, 110, 0), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(x - 1, y - 1, kTileW * kScale + 1, kTileH * kScale + 1));
    FillText(p, label, QString::number(n),
             QPointF(x + kTileW * kScale / 2.0, y + kTileH * kScale + 15), 1, 1, Qt::white, 0);
  }
  const int stripTop = kMargin + rows * cellH;
  p.drawImage(QRect(kMargin, stripTop, frameH.width() * 2, frameH.height() * 2), frameH);
  p.drawImage(QRect(tilesW, kMargin, frameV.width() * 2, frameV.height() * 2), frameV);
  return sheet;
}

}  // namespace porune::art
