// The symbols on the faces of the 42 tiles: characters, circles, bamboos, winds, dragons,
// flowers and seasons, drawn in picture pixels on the shared body.
#include <QConicalGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "tile_parts.h"

namespace porune::art {
namespace {

// The area covers x 3 to 33 and y 3 to 44. Tile clips to it, so the drawings below may run past
// its sides, as the landscapes do with points at x 2, x 34 and y 45, without touching the tile's
// border.
const QRectF kFace(3, 3, 30, 41);  // the symbol area
const QPointF kMid(18, 23.5);      // its centre

// The strokes and outlines that several faces are drawn with.

// Straight strokes of one pen with round ends, as stems, twigs and branches are drawn.
void Strokes(QPainter& p, const QColor& colour, double width, std::initializer_list<QLineF> lines) {
  // The pen stays set after the call and the brush is left alone, so a caller that draws outlined
  // shapes next has to choose its own pen again.
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
  for (const QLineF& line : lines)
    p.drawLine(line);
}

// An outline from the first point through the others, left open: a fill closes it, the pen does
// not.
QPainterPath Through(std::initializer_list<QPointF> points) {
  QPainterPath path;
  // The list needs at least one point, because the first is read without a check. A single point
  // gives a path with nothing to draw.
  path.moveTo(*points.begin());
  for (auto point = points.begin() + 1; point != points.end(); ++point)
    path.lineTo(*point);
  return path;
}

// A curve from `from` to `to` pulled towards the two control points.
QPainterPath Curve(QPointF from, QPointF c1, QPointF c2, QPointF to) {
  QPainterPath path;
  path.moveTo(from);
  path.cubicTo(c1, c2, to);
  return path;
}

// ---- characters -------------------------------------------------------------------------------

void DrawCharacters(QPainter& p, const Fonts& f, int n) {
  static const char16_t kNumerals[] = u"一二三四五六七八九";
  // One scale for every numeral so that they share a size, as printed tiles do.
  double tallest = 0;
  // The loop starts at 1 because 一 is one flat stroke and cannot be the tallest. The height found
  // is the same for every n, so tiles drawn in separate calls still agree on the size.
  for (int i = 1; i < 9; ++i)
    tallest = std::max(tallest, TextBox(f.mincho, QString(QChar(kNumerals[i]))).height());
  const QString numeral{QChar(kNumerals[n])};
  // The tallest numeral becomes 16 picture pixels high and the others keep their proportion to it.
  const double s = 16.0 / tallest;
  const QRectF nb = TextBox(f.mincho, numeral);
  // Numerals are widened by a quarter, but to no more than 25 pixels. With a tallest height of 80,
  // s is 0.2 and sx would be 0.25: a numeral 90 wide comes to 22.5 and keeps that, while one 110
  // wide would come to 27.5 and gets 25 / 110, about 0.227, instead.
  const double sx = std::min(s * 1.25, 25.0 / nb.width());
  FillText(p, f.mincho, numeral, QPointF(18, 12), sx, s, kInk, 1.7);
  const QString man = QStringLiteral("萬");
  const QRectF mb = TextBox(f.mincho, man);
  // Unlike the numeral, this character is fitted to 24 by 20 on each axis by itself, so it fills
  // the same box whatever the font's proportions are.
  FillText(p, f.mincho, man, QPointF(18, 32.5), 24.0 / mb.width(), 20.0 / mb.height(), kDarkRed,
           0.9);
}

// Stretches the text's measured box to exactly `w` by `h` around the face's centre, each axis on
// its own, so the shape may be distorted to fill the face. Both sides of the box are divisors, so
// the text must have a visible extent in the font.
void DrawBigCharacter(QPainter& p, const Fonts& f, const QString& text, const QColor& colour,
                      double w, double h, double bold) {
  const QRectF b = TextBox(f.mincho, text);
  FillText(p, f.mincho, text, kMid, w / b.width(), h / b.height(), colour, bold);
}

// ---- circles ----------------------------------------------------------------------------------

void Dot(QPainter& p, QPointF c, double r, const QColor& colour) {
  // The rings come from full discs painted one over another from the outside in, so the order
  // matters: a larger disc drawn later would hide the smaller ones. The outline is for the outer
  // disc only, and the pen is switched off before the rest.
  p.setPen(QPen(colour.darker(150), 0.7));
  p.setBrush(colour);
  p.drawEllipse(c, r, r);
  p.setPen(Qt::NoPen);
  p.setBrush(kCream);
  p.drawEllipse(c, r * 0.70, r * 0.70);
  p.setBrush(colour);
  p.drawEllipse(c, r * 0.48, r * 0.48);
  // Only larger dots have room for a light centre. The tiles of two to five circles use radii from
  // 5.6 to 7.4 and get it; those of six to nine use 5.0 or less and do not.
  if (r > 5.5) {
    p.setBrush(kCream);
    p.drawEllipse(c, r * 0.16, r * 0.16);
  }
}

// Builds the tile from discs laid over each other, largest first. The ink disc of radius 14 and
// the cream one of 11.2 leave a dark ring 2.8 wide, and everything after that is painted inside it
// except the green mark, which crosses it.
void DrawOneCircle(QPainter& p) {
  const QPointF c = kMid;
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(c, 14.0, 14.0);
  p.setBrush(kCream);
  p.drawEllipse(c, 11.2, 11.2);
  // The ornament: a red rosette of eight petals around a ringed centre.
  p.setBrush(kRed);
  // The half step of 22.5 degrees puts a gap between petals, not a petal, straight above the
  // centre. The petals reach 6.6 + 2.9 = 9.5 from the centre, which keeps them clear of the dark
  // ring starting at 11.2.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4 + M_PI / 8;
    p.drawEllipse(QPointF(c.x() + 6.6 * std::cos(a), c.y() + 6.6 * std::sin(a)), 2.9, 2.9);
  }
  // This disc hides the inner ends of the petals, which start 3.7 from the centre, and joins them
  // into one rosette. The smaller discs then cut it into rings.
  p.drawEllipse(c, 5.6, 5.6);
  p.setBrush(kCream);
  p.drawEllipse(c, 3.6, 3.6);
  p.setBrush(kRed);
  p.drawEllipse(c, 2.2, 2.2);
  p.setBrush(kCream);
  p.drawEllipse(c, 0.8, 0.8);
  // The green mark at its top.
  QPainterPath leaf;
  // The mark runs from y 12.5 up to 8.3, across the dark ring and 1.2 past its outer edge at 9.5.
  // It has to be drawn after the ring to lie on top of it.
  leaf.moveTo(c.x(), c.y() - 11.0);
  leaf.quadTo(c.x() + 2.6, c.y() - 13.0, c.x(), c.y() - 15.2);
  leaf.quadTo(c.x() - 2.6, c.y() - 13.0, c.x(), c.y() - 11.0);
  p.setBrush(kGreen);
  p.drawPath(leaf);
}

// Handles counts 2 to 9; the single circle has a drawing of its own. Each case sets the positions
// and a radius to suit the spacing, and the loop at the end draws them. Any other count leaves the
// list empty and draws nothing.
void DrawCircles(QPainter& p, int count) {
  struct D {
    double x, y;
    QColor c;
  };
  const QColor g = kGreen, r = kRed, k = kDarkGrey;
  std::vector<D> dots;
  double rad = 5;
  switch (count) {
    case 2:
      rad = 7.4;
      dots = {{18, 13.5, g}, {18, 33.5, kInk}};
      break;
    case 3:
      rad = 5.9;
      dots = {{9.6, 10.6, g}, {18, 23.5, r}, {26.4, 36.4, k}};
      break;
    case 4:
      rad = 6.4;
      dots = {{11, 13.5, k}, {25, 13.5, g}, {11, 33.5, g}, {25, 33.5, k}};
      break;
    case 5:
      rad = 5.6;
      dots = {{10.2, 10.8, g}, {25.8, 10.8, k}, {18, 23.5, r}, {10.2, 36.2, k}, {25.8, 36.2, g}};
      break;
    case 6:
      rad = 5.0;
      dots = {{11, 9.5, g}, {25, 9.5, g}, {11, 26, r}, {25, 26, r}, {11, 37.5, r}, {25, 37.5, r}};
      break;
    case 7:
      rad = 4.5;
      dots = {{8.6, 8.4, g},   {18, 12.2, g}, {27.4, 16.0, g}, {11.5, 27.5, r},
              {24.5, 27.5, r}, {11.5, 38, r}, {24.5, 38, r}};
      break;
    case 8:
      rad = 4.7;
      // The rows fall at y 8.6, 18.55, 28.5 and 38.45. The step of 9.95 is barely more than the
      // diameter of 9.4, so the outlines of neighbours meet, and the lowest dot ends at 43.15,
      // just inside the face. A larger radius would need a new spacing.
      for (int i = 0; i < 4; ++i) {
        dots.push_back({11, 8.6 + i * 9.95, k});
        dots.push_back({25, 8.6 + i * 9.95, k});
      }
      break;
    case 9:
      rad = 4.6;
      for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
          // The grid is centred on the face: columns at 8.6, 18 and 27.4, rows at 10.3, 23.5 and
          // 36.7. The colour depends on the row alone.
          dots.push_back({8.6 + col * 9.4, 10.3 + row * 13.2, row == 0 ? g : row == 1 ? r : k});
        }
      }
      break;
  }
  for (const D& d : dots)
    Dot(p, QPointF(d.x, d.y), rad, d.c);
}

// ---- bamboos ----------------------------------------------------------------------------------

void Stick(QPainter& p, QPointF centre, double h, double angle, bool red, double w = 4.6) {
  const QColor body = red ? QColor(206, 36, 36) : QColor(22, 142, 72);
  const QColor dark = red ? QColor(118, 8, 8) : QColor(0, 78, 38);
  const QColor light = red ? QColor(246, 150, 140) : QColor(140, 214, 160);
  // From here the stick is drawn upright around the origin, and the painter places and turns it.
  // The restore at the end gives back the caller's transform, pen and brush, so sticks can be
  // drawn one after another without adding up their moves.
  p.save();
  p.translate(centre);
  p.rotate(angle);
  const QRectF r(-w / 2, -h / 2, w, h);
  p.setPen(QPen(dark, 0.8));
  p.setBrush(body);
  p.drawRoundedRect(r, w / 2.2, 1.4);
  // The highlight down the stick, broken at the joints.
  p.setPen(QPen(light, 0.9, Qt::SolidLine, Qt::FlatCap));
  // The highlight lies left of the middle, at -0.9 for the usual width of 4.6. It stops 1.4 short
  // of the middle joint and 1.6 short of each end, so a stick 18 tall has its upper half lit from
  // -7.4 to -1.4.
  const double x = -w / 2 + 1.4;
  p.drawLine(QPointF(x, -h / 2 + 1.6), QPointF(x, -1.4));
  p.drawLine(QPointF(x, 1.4), QPointF(x, h / 2 - 1.6));
  // The joints: the middle one bulges a little past the stick's sides.
  p.setPen(QPen(dark, 1.1, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(-w / 2 - 0.4, 0), QPointF(w / 2 + 0.4, 0));
  p.setPen(QPen(dark, 0.8, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(-w / 2 + 0.5, -h / 2 + 1.2), QPointF(w / 2 - 0.5, -h / 2 + 1.2));
  p.drawLine(QPointF(-w / 2 + 0.5, h / 2 - 1.2), QPointF(w / 2 - 0.5, h / 2 - 1.2));
  p.restore();
}

// Handles counts 2 to 9 and draws nothing for others; one bamboo is the bird. The two rows of
// sticks 18 tall span y 4.5 to 22.5 and 24.5 to 42.5, which leaves 2 pixels between them.
void DrawBamboos(QPainter& p, int count) {
  const double top = 13.5, bottom = 33.5, tall = 18;  // two rows of sticks
  switch (count) {
    case 2:
      Stick(p, {18, top}, tall, 0, false);
      Stick(p, {18, bottom}, tall, 0, false);
      break;
    case 3:
      Stick(p, {18, top}, tall, 0, false);
      Stick(p, {10.5, bottom}, tall, 0, false);
      Stick(p, {25.5, bottom}, tall, 0, false);
      break;
    case 4:
      for (double x : {10.5, 25.5}) {
        Stick(p, {x, top}, tall, 0, false);
        Stick(p, {x, bottom}, tall, 0, false);
      }
      break;
    case 5:
      for (double x : {8.6, 27.4}) {
        Stick(p, {x, top}, tall, 0, false);
        Stick(p, {x, bottom}, tall, 0, false);
      }
      Stick(p, {18, 23.5}, tall, 0, true);
      break;
    case 6:
      for (double x : {8.6, 18.0, 27.4}) {
        Stick(p, {x, top}, tall, 0, false);
        Stick(p, {x, bottom}, tall, 0, false);
      }
      break;
    case 7:
      // Three rows need shorter sticks: at 12.6 tall they span y 3.3 to 15.9, 17.1 to 29.7 and
      // 30.7 to 43.3, which nearly uses up the face's height.
      Stick(p, {18, 9.6}, 12.6, 0, true);
      for (double x : {8.6, 18.0, 27.4}) {
        Stick(p, {x, 23.4}, 12.6, 0, false);
        Stick(p, {x, 37.0}, 12.6, 0, false);
      }
      break;
    case 8:
      for (int half = 0; half < 2; ++half) {
        const double cy = half == 0 ? top : bottom;
        const double s = half == 0 ? 1 : -1;  // the lower M stands on its head
        Stick(p, {6.8, cy}, tall, 0, false, 4.2);
        Stick(p, {29.2, cy}, tall, 0, false, 4.2);
        // Qt turns clockwise for positive angles, so in the upper half -17 leans this stick's top
        // outwards and its foot towards the middle, and its partner mirrors it, giving an M. In
        // the lower half `s` is -1, both leans reverse and the shape is a W.
        Stick(p, {13.6, cy}, tall - 0.6, -17 * s, false, 4.0);
        Stick(p, {22.4, cy}, tall - 0.6, 17 * s, false, 4.0);
      }
      break;
    case 9:
      for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
          // Rows step by 13.5 for sticks 12.4 tall, leaving 1.1 between them. Only the middle
          // column is red.
          Stick(p, {8.6 + col * 9.4, 9.6 + row * 13.5}, 12.4, 0, col == 1);
        }
      }
      break;
  }
}

// Paints from back to front: the crest, then tail and body, then neck and head, then eye, beak and
// legs. Each later part covers the joins of the earlier ones, so the order cannot be changed
// freely.
void DrawBird(QPainter& p) {
  const QColor grey(142, 142, 152), pale(198, 198, 206), dark(66, 66, 78);
  // The fanned crest, a lattice of ribs and rings.
  const QPointF fc(19.5, 24);
  QPainterPath fan;
  fan.moveTo(fc);
  // Qt measures these angles in degrees anticlockwise from the right, so the arc goes from 15 over
  // the top to 165. Because the path starts at the centre, the arc is joined to it by a straight
  // side and closing adds the other, making a wedge.
  fan.arcTo(QRectF(fc.x() - 15, fc.y() - 15, 30, 30), 15, 150);
  fan.closeSubpath();
  p.setPen(QPen(dark, 0.9));
  p.setBrush(pale);
  p.drawPath(fan);
  p.save();
  // Ribs of length 16 and whole circles are drawn and cut to the fan's shape. Intersecting keeps
  // the face's clip in force too, where the default operation would replace it. The restore below
  // lifts the fan's clip before the body is drawn.
  p.setClipPath(fan, Qt::IntersectClip);
  p.setPen(QPen(QColor(108, 108, 122), 0.7));
  p.setBrush(Qt::NoBrush);
  for (int a = 25; a < 165; a += 14) {
    const double rad = a * M_PI / 180;
    // The sine is subtracted because y grows downwards, so these angles agree with those of the
    // arc. The ribs stand at 25, 39 and so on up to 151 degrees.
    p.drawLine(fc, QPointF(fc.x() + 16 * std::cos(rad), fc.y() - 16 * std::sin(rad)));
  }
  for (double r : {7.0, 10.5, 13.5})
    p.drawEllipse(fc, r, r);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 120, 70));
  // The spots stand at 32, 60, 88, 116 and 144 degrees, each midway between two ribs, and at 12.2
  // from the centre they lie between the rings of 10.5 and 13.5.
  for (int a = 32; a < 160; a += 28) {
    const double rad = a * M_PI / 180;
    p.drawEllipse(QPointF(fc.x() + 12.2 * std::cos(rad), fc.y() - 12.2 * std::sin(rad)), 1.3, 1.3);
  }
  p.restore();
  // Body, tail and wing.
  p.setPen(QPen(dark, 0.9));
  p.setBrush(grey);
  // The tail's open side, from its last point back to its first, gets no outline. Both points lie
  // inside the body drawn next, so the gap is hidden.
  p.drawPath(Through({{23, 29}, {31.5, 38.5}, {28.5, 40.5}, {20, 33}}));
  p.drawEllipse(QPointF(18.5, 29.5), 7.6, 5.8);
  p.setBrush(Qt::NoBrush);
  // Arc angles are in sixteenths of a degree, hence the factor 16. From 200 degrees through 130
  // more gives a curve along the underside of the ellipse.
  p.drawArc(QRectF(14, 25.5, 10, 7.5), 200 * 16, 130 * 16);
  p.drawArc(QRectF(15.5, 27, 8, 5), 200 * 16, 130 * 16);
  // Neck and head.
  p.setBrush(grey);
  QPainterPath neck;
  neck.moveTo(12.4, 27.5);
  neck.quadTo(9.5, 24, 9.4, 21);
  neck.lineTo(13.6, 21.5);
  neck.quadTo(14.2, 24.5, 16.5, 25.2);
  // The path is left open at its foot, so the fill runs into the body without a line between them.
  // The head drawn next covers the top of the neck.
  p.drawPath(neck);
  p.drawEllipse(QPointF(11.4, 20.2), 3.7, 3.4);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(10.3, 19.5), 0.9, 0.9);
  // Red beak and legs.
  p.setBrush(kRed);
  p.drawPath(Through({{8.2, 19.2}, {3.8, 20.9}, {8.4, 22.0}}));
  p.setPen(QPen(kRed, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF({QPointF(16, 34.5), QPointF(15, 40.5), QPointF(12.5, 41.5)}));
  p.drawPolyline(QPolygonF({QPointF(21, 34.8), QPointF(21.6, 40.5), QPointF(19.2, 41.5)}));
  p.drawLine(QPointF(15, 40.5), QPointF(17.2, 41.6));
  p.drawLine(QPointF(21.6, 40.5), QPointF(23.8, 41.6));
}

// ---- flowers ----------------------------------------------------------------------------------

void Petal(QPainter& p, QPointF c, double angle, double dist, double rx, double ry) {
  // The petal is drawn above the origin and then turned clockwise about `c`, so 0 points up and 90
  // to the right. `dist` reaches to the petal's middle and `ry` runs outwards, which puts the tip
  // at dist + ry. Pen and brush are the caller's and must be set first.
  p.save();
  p.translate(c);
  p.rotate(angle);
  p.drawEllipse(QPointF(0, -dist), rx, ry);
  p.restore();
}

// `count` petals evenly round `c`, the first at `turn` degrees.
void PetalRing(QPainter& p, QPointF c, int count, double dist, double rx, double ry,
               double turn = 0) {
  for (int i = 0; i < count; ++i)
    Petal(p, c, turn + i * (360.0 / count), dist, rx, ry);
}

void DrawPurpleFlower(QPainter& p) {
  const QPointF c(18, 16.5);
  // The stem goes first because the flower has to cover its top: it starts at y 24, while the
  // lowest petal reaches down to 29.3.
  Strokes(p, QColor(24, 110, 50), 2.0, {{18, 24, 18.5, 41.5}});
  p.setPen(QPen(QColor(0, 90, 40), 0.7));
  p.setBrush(QColor(40, 150, 70));
  Petal(p, QPointF(18.3, 36), 52, 4.5, 2.2, 4.6);
  Petal(p, QPointF(18.3, 38), -56, 4.0, 2.0, 4.2);
  p.setPen(QPen(QColor(84, 20, 110), 0.8));
  p.setBrush(QColor(148, 62, 186));
  // The petals run from 0.8 behind the centre to 12.8 out, so they overlap in the middle. The
  // yellow heart drawn last hides that crossing.
  PetalRing(p, c, 6, 6.0, 4.4, 6.8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(196, 136, 226));
  PetalRing(p, c, 6, 5.2, 1.7, 4.2);
  p.setPen(QPen(QColor(190, 130, 0), 0.7));
  p.setBrush(QColor(252, 212, 40));
  p.drawEllipse(c, 3.2, 3.2);
}

// All measures follow `r`, so blossoms of different sizes keep one shape. For r = 7 the petals are
// circles of radius 3.5 set 4.06 out and the whole reaches 7.56, a little more than `r`.
void Blossom(QPainter& p, QPointF c, double r, double turn) {
  p.setPen(QPen(QColor(176, 136, 140), 0.6));
  p.setBrush(QColor(255, 255, 255));
  PetalRing(p, c, 5, r * 0.58, r * 0.5, r * 0.5, turn);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(242, 196, 30));
  p.drawEllipse(c, r * 0.3, r * 0.3);
}

void DrawBlossoms(QPainter& p) {
  const QColor twig(58, 118, 46);
  p.setPen(QPen(twig, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // Without this the painter would also fill the area between the bent twig and the straight line
  // joining its ends, with whatever brush was last set.
  p.setBrush(Qt::NoBrush);
  p.drawPath(Curve({6, 43}, {10, 33}, {20, 26}, {27, 6}));
  Strokes(p, twig, 1.3, {{14.5, 30, 28, 27}, {20, 22, 9.5, 13}});
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 140, 60));
  Petal(p, QPointF(10, 37), 60, 2.5, 1.3, 2.6);
  Petal(p, QPointF(22, 28.5), -30, 2.5, 1.3, 2.6);
  Blossom(p, QPointF(10.5, 13.5), 7.0, 10);
  Blossom(p, QPointF(26, 8.5), 6.0, 40);
  Blossom(p, QPointF(26, 27), 6.6, 0);
  Blossom(p, QPointF(13, 31), 5.0, 20);
}

void DrawChrysanthemum(QPainter& p) {
  const QPointF c = kMid;
  // Petal tips make the rim, then the disc shades to its bright centre.
  p.setPen(QPen(QColor(196, 122, 0), 0.7));
  p.setBrush(QColor(240, 170, 20));
  // The petals lie between 9.4 and 14.6 from the centre. The disc of radius 12.2 covers their
  // inner part, so only the tips show around it.
  PetalRing(p, c, 20, 12.0, 2.3, 2.6);
  QRadialGradient grad(c, 13);
  grad.setColorAt(0.0, QColor(255, 252, 200));
  grad.setColorAt(0.35, QColor(255, 226, 70));
  grad.setColorAt(1.0, QColor(236, 164, 12));
  p.setPen(Qt::NoPen);
  p.setBrush(grad);
  p.drawEllipse(c, 12.2, 12.2);
  p.setPen(QPen(QColor(204, 130, 0), 0.6));
  for (int i = 0; i < 40; ++i) {
    // The 40 lines are 9 degrees apart. Odd ones start nearer the centre, at 3.5 instead of 6, and
    // are turned by a further 0.05 radians, so long and short lines alternate a little unevenly.
    // All end at 12, just inside the disc's edge.
    const double a = i * M_PI / 20 + (i % 2) * 0.05;
    const double r0 = i % 2 ? 3.5 : 6.0;
    p.drawLine(QPointF(c.x() + r0 * std::cos(a), c.y() + r0 * std::sin(a)),
               QPointF(c.x() + 12 * std::cos(a), c.y() + 12 * std::sin(a)));
  }
  p.setPen(QPen(QColor(216, 150, 10), 0.6));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, 6.0, 6.0);
}

void DrawBambooPlant(QPainter& p) {
  const QColor stem(36, 146, 64), dark(0, 74, 34), leaf(26, 118, 52);
  // Twigs and leaves first, the stem over them.
  p.setPen(QPen(dark, 0.8));
  // The twigs start at x 14, inside the stem's 11.6 to 15.8, and at the heights of its joints, 12,
  // 25 and 34. Moving a joint means moving its twig as well.
  p.drawLine(QPointF(14, 12), QPointF(24, 5.5));
  p.drawLine(QPointF(14, 25), QPointF(26, 20));
  p.drawLine(QPointF(14, 34), QPointF(8, 29));
  p.setPen(QPen(dark, 0.5));
  p.setBrush(leaf);
  // Draws a leaf from its base at (x, y), pointing right at angle 0 and turning clockwise, so 200
  // points left and slightly up. It uses the pen and brush set just before, and its curves reach
  // only half of the 2.2, making it 2.2 wide in all.
  auto leafAt = [&](double x, double y, double angle, double len) {
    p.save();
    p.translate(x, y);
    p.rotate(angle);
    QPainterPath l;
    l.moveTo(0, 0);
    l.quadTo(len * 0.5, -2.2, len, 0);
    l.quadTo(len * 0.5, 2.2, 0, 0);
    p.drawPath(l);
    p.restore();
  };
  leafAt(20, 8, -10, 11);
  leafAt(22, 7, 30, 9.5);
  leafAt(19, 9.5, 60, 9);
  leafAt(22, 21, -20, 10);
  leafAt(23, 21, 25, 10);
  leafAt(21, 22, 62, 9);
  leafAt(10, 30.5, 200, 7.5);
  leafAt(9, 30, 145, 8.5);
  // The shading runs across the stem and is given in face coordinates, so it belongs to the stem's
  // place and has to move with the rectangle below.
  QLinearGradient g(11, 0, 17, 0);
  g.setColorAt(0, QColor(90, 190, 110));
  g.setColorAt(1, stem);
  p.setPen(QPen(dark, 0.8));
  p.setBrush(g);
  p.drawRect(QRectF(11.6, 3.5, 4.2, 40.5));
  p.setPen(QPen(dark, 1.4, Qt::SolidLine, Qt::FlatCap));
  for (double y : {12.0, 25.0, 34.0})
    p.drawLine(QPointF(11.0, y), QPointF(16.4, y));
}

// ---- seasons ----------------------------------------------------------------------------------

// The sky of a landscape: `top` at the face's top, shading to `low` at `horizon`. The pen is left
// off: the land is drawn over it without outlines.
void Sky(QPainter& p, double horizon, const QColor& top, const QColor& low) {
  // Below the horizon the gradient simply goes on in `low`, so the whole face is filled and the
  // land can be painted over it without leaving gaps.
  QLinearGradient sky(0, 3, 0, horizon);
  sky.setColorAt(0, top);
  sky.setColorAt(1, low);
  p.fillRect(kFace, sky);
  p.setPen(Qt::NoPen);
}

// Hills against the sky: `outline` filled in `colour`, with the pen as it is.
void Hills(QPainter& p, const QColor& colour, std::initializer_list<QPointF> outline) {
  p.setBrush(colour);
  p.drawPolygon(QPolygonF(outline));
}

// Water running from the horizon down to the face's foot between two banks, each a curve (start,
// two control points, end): the left bank from the horizon down, the right one back up.
void River(QPainter& p, const QColor& water, const std::array<QPointF, 4>& left,
           const std::array<QPointF, 4>& right) {
  // The opposite directions of the banks make one loop: down the left, across the foot, up the
  // right, then closed along the horizon. Two banks given in the same direction would cross. In
  // the summer picture the water is 3 wide at the horizon and 16 at y 45.
  QPainterPath river = Curve(left[0], left[1], left[2], left[3]);
  river.lineTo(right[0]);
  river.cubicTo(right[1], right[2], right[3]);
  river.closeSubpath();
  p.setBrush(water);
  p.drawPath(river);
}

void DrawSpring(QPainter& p) {
  p.fillRect(kFace, QColor(214, 238, 190));
  const QColor branch(112, 70, 38);
  p.setPen(QPen(branch, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(Curve({2, 36}, {12, 33}, {22, 32}, {34, 24}));
  // The side twigs end close to where blossoms are placed, so the blossoms drawn later cover their
  // tips.
  Strokes(p, branch, 1.2, {{24, 30.5, 29, 38}, {9, 34.5, 5, 27}});
  // Pink blossoms along the branch.
  for (QPointF c : {QPointF(5, 26.5), QPointF(29.5, 38.5), QPointF(31, 23), QPointF(24.5, 35),
                    QPointF(6.5, 38.5), QPointF(14, 38)}) {
    p.setPen(QPen(QColor(214, 104, 150), 0.6));
    p.setBrush(QColor(252, 176, 204));
    PetalRing(p, c, 5, 1.3, 1.2, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(196, 40, 100));
    p.drawEllipse(c, 0.6, 0.6);
  }
  // The bird on the branch: blue back and tail, red head, yellow beak.
  const QColor blue(36, 84, 204);
  p.setPen(QPen(QColor(16, 40, 110), 0.7));
  p.setBrush(blue);
  p.drawPath(Through({{20, 25}, {31, 17}, {31.5, 20.5}, {21, 28}}));
  p.drawEllipse(QPointF(17, 26.5), 6.2, 4.3);
  p.setBrush(QColor(236, 236, 250));
  // The chord covers 180 to 330 degrees anticlockwise, which is the lower part of the ellipse, and
  // gives the bird its pale belly.
  p.drawChord(QRectF(11, 24, 12, 7.5), 180 * 16, 150 * 16);
  p.setBrush(QColor(214, 30, 30));
  p.drawEllipse(QPointF(11.2, 21.8), 3.3, 3.1);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(10.4, 21.2), 0.75, 0.75);
  p.setBrush(QColor(250, 200, 20));
  p.drawPath(Through({{8.3, 20.8}, {5.0, 22.4}, {8.5, 23.0}}));
  p.setPen(QPen(QColor(90, 60, 40), 0.9));
  p.drawLine(QPointF(16, 30.5), QPointF(15.5, 33.5));
  p.drawLine(QPointF(19, 30.5), QPointF(19.2, 33));
}

void DrawSummer(QPainter& p) {
  Sky(p, 22, QColor(96, 160, 236), QColor(176, 212, 246));
  p.setBrush(QColor(255, 255, 255));
  for (QPointF c : {QPointF(9, 7), QPointF(12, 6), QPointF(14.5, 7.5), QPointF(25, 10),
                    QPointF(28, 9), QPointF(30, 10.5)}) {
    p.drawEllipse(c, 3.0, 1.8);
  }
  // Mountains, far and near.
  Hills(p, QColor(150, 112, 72),
        {{2, 24}, {10, 12}, {15, 17}, {21, 10.5}, {29, 18}, {34, 15}, {34, 24}});
  Hills(p, QColor(112, 78, 48), {{2, 25}, {6, 19}, {11, 23}, {26, 20}, {34, 22}, {34, 26}});
  p.setBrush(QColor(116, 176, 82));
  // The meadow covers the feet of both ranges, which reach below y 24, so it must follow them and
  // precede the river.
  p.drawRect(QRectF(2, 24, 32, 21));
  // The river, broadening as it runs down to the front.
  River(p, QColor(44, 104, 216), {{{19, 23.5}, {23, 29}, {14, 33}, {12, 45}}},
        {{{28, 45}, {26, 34}, {28, 28}, {22, 23.5}}});
  p.setPen(QPen(QColor(160, 200, 250), 0.6));
  p.drawLine(QPointF(18, 38), QPointF(21, 38));
  p.drawLine(QPointF(20, 31), QPointF(22, 31));
  // A small dark bridge across it.
  p.setPen(QPen(QColor(54, 34, 24), 1.3));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(14.5, 33.5, 12, 5), 20 * 16, 140 * 16);
  p.drawLine(QPointF(15.5, 36.5), QPointF(15.5, 38.5));
  p.drawLine(QPointF(25.5, 36.5), QPointF(25.5, 38.5));
  // The hall with its red roof.
  p.setPen(QPen(QColor(80, 50, 30), 0.6));
  p.setBrush(QColor(246, 236, 214));
  p.drawRect(QRectF(5, 27, 8, 5));
  p.setBrush(QColor(206, 36, 30));
  p.drawPolygon(QPolygonF(
      {QPointF(3.2, 27.5), QPointF(6.5, 23.5), QPointF(11.5, 23.5), QPointF(14.8, 27.5)}));
  p.setBrush(QColor(80, 50, 30));
  p.drawRect(QRectF(8.2, 29.2, 1.6, 2.8));
  // Trees.
  for (QPointF c : {QPointF(30, 30), QPointF(31.5, 36), QPointF(6, 38), QPointF(28.5, 41)}) {
    p.setPen(QPen(QColor(90, 60, 30), 1.0));
    // The trunk goes first and runs 3.5 down from the crown's centre. The crown, 3.0 in height
    // from its centre, then hides all but the trunk's foot.
    p.drawLine(c, c + QPointF(0, 3.5));
    p.setPen(QPen(QColor(10, 80, 30), 0.6));
    p.setBrush(QColor(30, 120, 50));
    p.drawEllipse(c, 2.8, 3.0);
  }
}

void DrawAutumn(QPainter& p) {
  Sky(p, 20, QColor(238, 214, 170), QColor(250, 236, 206));
  Hills(p, QColor(150, 140, 150),
        {{2, 22}, {8, 13}, {13, 18}, {18, 12}, {26, 19}, {34, 14}, {34, 22}});
  p.setBrush(QColor(224, 194, 130));
  p.drawRect(QRectF(2, 20.5, 32, 25));
  // The river winding down through the sand.
  River(p, QColor(50, 110, 210), {{{16, 20.5}, {6, 25}, {28, 30}, {10, 45}}},
        {{{19, 45}, {33, 31}, {12, 26}, {19.5, 20.5}}});
  // A bare yellow-brown tree.
  const QColor bark(176, 128, 36);
  Strokes(p, bark, 2.0, {{28, 43, 27, 25}});
  Strokes(p, bark, 1.1, {{27.3, 31, 32.5, 24}, {27.1, 28, 22, 21.5}, {27, 25, 29, 18.5}});
  Strokes(p, bark, 0.7, {{23.5, 23.5, 21, 25}, {31, 26, 33, 27.5}, {28.3, 21, 25.5, 19}});
  // A flock of black birds.
  p.setPen(QPen(kInk, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  for (QPointF c : {QPointF(7, 6), QPointF(11, 8.5), QPointF(15, 6.5), QPointF(19, 9),
                    QPointF(10, 11.5), QPointF(23, 6)}) {
    // Each bird is an open V with `c` at its lowest point and the wing tips 0.9 higher.
    p.drawPolyline(QPolygonF({c + QPointF(-1.6, -0.9), c, c + QPointF(1.6, -0.9)}));
  }
}

void DrawWinter(QPainter& p) {
  Sky(p, 24, QColor(204, 218, 236), QColor(236, 242, 250));
  Hills(p, QColor(184, 196, 216),
        {{2, 24}, {9, 17}, {15, 21}, {22, 15}, {34, 22}, {34, 26}, {2, 26}});
  p.setBrush(QColor(250, 251, 255));
  QPainterPath snow = Curve({2, 25}, {12, 21}, {22, 27}, {34, 23});
  // The snow's corners lie outside the face, so the clip hides its straight sides and only the
  // curved upper edge shows.
  snow.lineTo(34, 45);
  snow.lineTo(2, 45);
  snow.closeSubpath();
  p.drawPath(snow);
  p.setBrush(QColor(214, 224, 240));
  p.drawEllipse(QPointF(10, 38), 8, 1.6);
  p.drawEllipse(QPointF(26, 33), 7, 1.3);
  // The bare tree, snow resting on its boughs.
  const QColor bark(72, 44, 26);
  Strokes(p, bark, 2.4, {{17, 41, 17.5, 19}});
  Strokes(p, bark, 1.3,
          {{17.3, 30, 9, 20}, {17.4, 26, 26, 16}, {17.5, 21, 15, 9}, {17.5, 22, 22, 8}});
  Strokes(p, bark, 0.8,
          {{11.5, 23, 7, 22},
           {23, 19.5, 29, 19},
           {15.8, 14, 12, 10},
           {20.5, 13, 25, 10},
           {13, 25.5, 12, 31}});
  // White has to come after all the bark strokes, or the boughs would cover the snow.
  Strokes(p, QColor(255, 255, 255), 0.8,
          {{11, 21.8, 14, 25.2}, {21, 19.5, 25, 15}, {15.3, 11, 16.2, 15}});
}

}  // namespace

// Maps the tile number to a drawing: 0 to 8 characters, 9 to 17 circles, 18 to 26 bamboos, 27 to
// 30 winds, 32 and 33 dragons, 34 to 41 pictures. Counts follow by subtraction: 14 gives 14 - 8 =
// 6 circles and 22 gives 22 - 17 = 5 bamboos. `n` must not be negative, since the first branch
// would use it as an index; above 41 the blank body is returned.
QImage Tile(const Fonts& f, int n, int scale) {
  QImage img = BlankTile(scale);
  QPainter p(&img);
  // Scaling has to precede the clip, which is given in picture pixels and follows the transform in
  // force when it is set. At scale 2 it then covers device pixels 6 to 66 across.
  ScalePainter(p, scale);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setClipRect(kFace);
  if (n <= 8) {
    DrawCharacters(p, f, n);
  } else if (n == 9) {
    DrawOneCircle(p);
  } else if (n <= 17) {
    DrawCircles(p, n - 8);
  } else if (n == 18) {
    DrawBird(p);
  } else if (n <= 26) {
    DrawBamboos(p, n - 17);
  } else if (n <= 30) {
    static const char16_t kWinds[] = u"東南西北";
    DrawBigCharacter(p, f, QString(QChar(kWinds[n - 27])), kInk, 26, 33, 1.1);
  } else if (n == 32) {
    DrawBigCharacter(p, f, QStringLiteral("發"), QColor(0, 124, 56), 27, 33, 0.9);
  } else if (n == 33) {
    DrawBigCharacter(p, f, QStringLiteral("中"), kRed, 25, 34, 1.5);
  } else if (n >= 34 && n <= 41) {  // tile 31's face stays blank
    // The four flowers and the four seasons, one picture each.
    static constexpr void (*kFlowersAndSeasons[])(QPainter&) = {
        DrawPurpleFlower, DrawBlossoms, DrawChrysanthemum, DrawBambooPlant,
        DrawSpring,       DrawSummer,   DrawAutumn,        DrawWinter};
    // The table's order fixes which number shows which picture, with 34 the first entry and 41 the
    // last, so entries must not be reordered or removed without changing the range tested above.
    kFlowersAndSeasons[n - 34](p);
  }
  return img;
}

}  // namespace porune::art
