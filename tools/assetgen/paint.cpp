/*
 * Supplies repeatable random numbers and paints text as filled outlines. Text becomes a
 * QPainterPath in both FillText and TextBox, so a measured box matches the unscaled glyphs before
 * any bold stroke.
 */
#include <QFontDatabase>
#include <QPainterPath>
#include <stdexcept>

#include "paint.h"

namespace porune::art {

// An xorshift step followed by a multiplication, of which the upper 32 bits are returned. A state
// of 0 would stay 0 for good.
std::uint32_t Rng::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<std::uint32_t>((state_ * 2685821657736338717ull) >> 32);
}

double Rng::Uniform(double lo, double hi) {
  // The divisor is 2 to the 32nd, so the fraction stays below 1.
  return lo + (hi - lo) * (Next() / 4294967296.0);
}

// n must be positive, since the remainder by 0 is undefined.
int Rng::Below(int n) {
  return static_cast<int>(Next() % static_cast<std::uint32_t>(n));
}

namespace {
QFont LoadFace(const char* path) {
  const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(path));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (id < 0 || families.isEmpty()) {
    throw std::runtime_error(std::string("cannot load the font ") + path +
                             " (install fonts-ipafont-mincho and fonts-ipafont-gothic)");
  }
  QFont font(families.first());
  font.setPixelSize(100);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  return font;
}
}  // namespace

Fonts LoadFonts() {
  return Fonts{LoadFace("/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"),
               LoadFace("/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf")};
}

QRectF TextBox(const QFont& font, const QString& text) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  return path.boundingRect();
}

void FillText(QPainter& p, const QFont& font, const QString& text, QPointF centre, double scaleX,
              double scaleY, const QColor& colour, double bold) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF box = path.boundingRect();
  QTransform t;
  // The last transform added acts first: the box's centre moves to the origin, is scaled there,
  // then lands on `centre`.
  t.translate(centre.x(), centre.y());
  t.scale(scaleX, scaleY);
  t.translate(-box.center().x(), -box.center().y());
  const QPainterPath placed = t.map(path);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillPath(placed, colour);
  // Stroked after scaling, so `bold` is not multiplied by scaleX or scaleY; half of it falls
  // outside the outline.
  if (bold > 0)
    p.strokePath(placed, QPen(colour, bold, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.restore();
}

}  // namespace porune::art
