// What every drawing of the generator paints with: the two faces its text is cut from, a small
// deterministic random generator, and text filled as an outline. Every function is deterministic:
// the same inputs (fonts, Qt version) give the same bytes.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QString>
#include <cstdint>

namespace porune::art {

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

}  // namespace porune::art
