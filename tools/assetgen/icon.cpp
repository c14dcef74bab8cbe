// The program icon: a red-dotted tile in front of a second tile, in 16 fixed colours.
#include <QBuffer>
#include <QDataStream>
#include <array>

#include "assets.h"

namespace porune::art {
namespace {

const std::array<QRgb, 16> kPalette = {
    qRgb(0, 0, 0),       qRgb(255, 239, 223), qRgb(224, 208, 192), qRgb(128, 111, 95),
    qRgb(79, 63, 47),    qRgb(160, 159, 224), qRgb(0, 0, 255),     qRgb(31, 31, 159),
    qRgb(212, 28, 32),   qRgb(128, 0, 0),     qRgb(0, 136, 72),    qRgb(0, 80, 0),
    qRgb(255, 255, 255), qRgb(52, 56, 72),    qRgb(176, 159, 144), qRgb(248, 200, 40)};

int Nearest(QRgb c) {
  int best = 0, bestD = 1 << 30;
  for (int i = 0; i < 16; ++i) {
    const int dr = qRed(c) - qRed(kPalette[i]), dg = qGreen(c) - qGreen(kPalette[i]),
              db = qBlue(c) - qBlue(kPalette[i]);
    const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
    if (d < bestD) bestD = d, best = i;
  }
  return best;
}

void TileShape(QPainter& p, double left, double top, double w, double h) {
  const double edge = 4;  // the blue front edge below the face
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(kPalette[0]));
  p.drawRect(QRectF(left, top, w, h));
  p.setBrush(QColor(kPalette[1]));
  p.drawRect(QRectF(left + 1, top + 1, w - 2, h - edge - 2));
  p.setBrush(QColor(kPalette[14]));
  p.drawRect(QRectF(left + 1, top + h - edge - 1, w - 2, 1));
  p.setBrush(QColor(kPalette[5]));
  p.drawRect(QRectF(left + 1, top + h - edge, w - 2, 1));
  p.setBrush(QColor(kPalette[6]));
  p.drawRect(QRectF(left + 1, top + h - edge + 1, w - 2, 2));
  p.setBrush(QColor(kPalette[7]));
  p.drawRect(QRectF(left + 1, top + h - 1, w - 2, 1));
}

// The design on a 32 x 32 grid: a tile with a bamboo pair behind a tile with a red circle.
void PaintIcon(QPainter& p) {
  TileShape(p, 12, 1, 19, 26);
  p.setPen(QPen(QColor(kPalette[10]), 2.0));
  p.drawLine(QPointF(18, 5), QPointF(18, 18));
  p.drawLine(QPointF(25, 5), QPointF(25, 18));
  TileShape(p, 1, 5, 20, 27);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(kPalette[8]));
  p.drawEllipse(QPointF(11, 16), 7.2, 7.2);
  p.setBrush(QColor(kPalette[1]));
  p.drawEllipse(QPointF(11, 16), 4.9, 4.9);
  p.setBrush(QColor(kPalette[8]));
  p.drawEllipse(QPointF(11, 16), 3.0, 3.0);
  p.setBrush(QColor(kPalette[15]));
  p.drawEllipse(QPointF(11, 16), 1.1, 1.1);
}

}  // namespace

QImage Icon() {
  QImage img(32, 32, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    PaintIcon(p);
  }
  // Snap every pixel to the palette and the mask to all or nothing.
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const QRgb c = img.pixel(x, y);
      img.setPixel(x, y, qAlpha(c) >= 128 ? kPalette[Nearest(c)] : 0u);
    }
  }
  return img;
}

QImage IconAt(int size) {
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.scale(size / 32.0, size / 32.0);
  PaintIcon(p);
  return img;
}

QImage MaskableIconAt(int size) {
  // A launcher may crop the picture to any shape that holds the circle of 40% of its size around
  // the middle: the background fills the whole square, and the design's 32 x 32 square fits inside
  // that circle (its half-diagonal, 0.28 * sqrt(2) = 0.396 of the size, within 0.4).
  constexpr double kDesign = 0.56;
  QImage img(size, size, QImage::Format_ARGB32);
  img.fill(QColor(kPalette[11]));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.translate(size * (1 - kDesign) / 2, size * (1 - kDesign) / 2);
  p.scale(size * kDesign / 32.0, size * kDesign / 32.0);
  PaintIcon(p);
  return img;
}

QByteArray IconFile(const QImage& icon) {
  // ICONDIR, one ICONDIRENTRY, then a BITMAPINFOHEADER with 16 palette entries, the 4-bit colour
  // rows and the 1-bit AND mask, both bottom row first.
  const int w = 32, h = 32;
  const int xorSize = w / 2 * h;  // 16 bytes a row
  const int andSize = 4 * h;      // 32 bits a row, already a multiple of four bytes
  const int dibSize = 40 + 16 * 4 + xorSize + andSize;
  QByteArray out;
  QDataStream s(&out, QIODevice::WriteOnly);
  s.setByteOrder(QDataStream::LittleEndian);
  s << quint16(0) << quint16(1) << quint16(1);
  s << quint8(w) << quint8(h) << quint8(16) << quint8(0) << quint16(1) << quint16(4)
    << quint32(dibSize) << quint32(6 + 16);
  s << quint32(40) << qint32(w) << qint32(h * 2) << quint16(1) << quint16(4) << quint32(0)
    << quint32(xorSize + andSize) << qint32(0) << qint32(0) << quint32(16) << quint32(0);
  for (QRgb c : kPalette)
    s << quint8(qBlue(c)) << quint8(qGreen(c)) << quint8(qRed(c)) << quint8(0);
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; x += 2) {
      auto index = [&](int px) {
        const QRgb c = icon.pixel(px, y);
        return qAlpha(c) == 0 ? 0 : Nearest(c);
      };
      s << quint8(index(x) << 4 | index(x + 1));
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    quint32 bits = 0;
    for (int x = 0; x < w; ++x) {
      if (qAlpha(icon.pixel(x, y)) == 0) bits |= 1u << (31 - x);
    }
    s << quint8(bits >> 24) << quint8(bits >> 16) << quint8(bits >> 8) << quint8(bits);
  }
  return out;
}

}  // namespace porune::art
