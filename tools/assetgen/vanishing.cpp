// The frames of a vanishing tile: cracked, cracked wider, and crumbling into shards and crumbs.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tile_parts.h"

namespace porune::art {
namespace {

// A crack: a jagged line wandering from `from` in direction `angle`, with a side branch.
void Crack(QPainter& p, Rng& rng, QPointF from, double angle, double length, double width,
           const QColor& colour, int depth) {
  QPolygonF line({from});
  QPointF at = from;
  double travelled = 0;
  while (travelled < length) {
    const double step = rng.Uniform(2.0, 4.0);
    angle += rng.Uniform(-0.5, 0.5);
    at += QPointF(step * std::cos(angle), step * std::sin(angle));
    line << at;
    travelled += step;
    if (depth > 0 && rng.Below(4) == 0) {
      Crack(p, rng, at, angle + (rng.Below(2) ? 0.8 : -0.8), length * 0.4, width * 0.7, colour,
            depth - 1);
    }
  }
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(line);
}

void DrawCracks(QPainter& p, bool wide) {
  // The second frame redraws the first frame's cracks wider and darker and adds more, so it reads
  // as the same tile cracking further.
  const QPointF impact(17.5, 22);
  const QColor fine(128, 111, 95), brown(100, 66, 38);
  Rng rng(42);
  for (int i = 0; i < 5; ++i) {
    Crack(p, rng, impact, i * 2 * M_PI / 5 + 0.3, 17, wide ? 1.3 : 0.8, wide ? brown : fine, 1);
  }
  if (!wide) return;
  Rng more(11);
  for (int i = 0; i < 4; ++i) {
    Crack(p, more, impact, i * 2 * M_PI / 4 + 0.9, 22, 1.0, brown, 1);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(brown);
  p.drawEllipse(impact, 1.6, 1.4);
}

}  // namespace

QImage CrackedTile(bool wide, int scale) {
  QImage img = BlankTile(scale);
  {
    QPainter p(&img);
    ScalePainter(p, scale);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setClipRect(QRect(0, 0, kTileW, 47));
    DrawCracks(p, wide);
    if (wide) {  // the widest cracks split the outline and the front edge too
      p.setClipRect(QRect(0, 0, kTileW, kTileH - 1));
      p.setPen(QPen(QColor(104, 72, 44), 1.0));
      p.drawLine(QPointF(29.5, 40), QPointF(27.5, 53));
      p.drawLine(QPointF(6.5, 41), QPointF(8.5, 53));
    }
  }
  for (int y = (kTileH - 1) * scale; y < kTileH * scale; ++y) {
    for (int x = 0; x < kTileW * scale; ++x)
      img.setPixelColor(x, y, kShadow);
  }
  return img;
}

// The crumbling tile: shards of the cracked tile with gaps between them, every other one gone and
// the rest slipping down a little, with dark red crumbs; exactly 840 picture pixels' worth stay
// opaque (840 x scale x scale device pixels). Shards, gaps, shifts and crumbs are laid out in
// picture pixels; the shard edges are worn down pixel by pixel at the given scale.
QImage CrumblingTile(const QImage& cracked, int scale) {
  const int w = kTileW * scale, h = kTileH * scale;
  const int opaque = 840 * scale * scale;
  constexpr int kNone = -1, kCrumb = -2;
  Rng rng(1944);
  struct Shard {
    double x, y;
    int dx, dy;
    bool keep;
  };
  std::vector<Shard> shards;
  for (int gy = 0; gy < 5; ++gy) {
    for (int gx = 0; gx < 3; ++gx) {
      const bool keep = (gx + gy) % 2 == 0;
      shards.push_back({gx * 12 + rng.Uniform(3, 9), gy * 11 + rng.Uniform(2, 9),
                        (rng.Below(3) - 1) * scale, rng.Below(3) * scale, keep});
    }
  }
  auto index = [w](int x, int y) { return y * w + x; };
  // The device pixel (x, y) in picture pixels: its centre, as the picture pixel it falls in sees
  // it.
  auto picture = [scale](int d) { return (d + 0.5) / scale - 0.5; };
  std::vector<int> source(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int best = 0;
      double bestD = 1e9;
      for (std::size_t i = 0; i < shards.size(); ++i) {
        const double dx = picture(x) - shards[i].x, dy = picture(y) - shards[i].y;
        if (dx * dx + dy * dy < bestD) bestD = dx * dx + dy * dy, best = static_cast<int>(i);
      }
      source[index(x, y)] = best;
    }
  }
  // Move the kept shards, leaving out a gap one picture pixel wide along every shard border.
  std::vector<int> owner(static_cast<std::size_t>(w) * h, kNone);
  std::vector<QRgb> colour(static_cast<std::size_t>(w) * h, 0);
  auto onBorder = [&](int x, int y, int o) {
    for (int k = 1; k <= scale; ++k) {
      if ((x + k < w && source[index(x + k, y)] != o) ||
          (y + k < h && source[index(x, y + k)] != o))
        return true;
    }
    return false;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int o = source[index(x, y)];
      const Shard& s = shards[o];
      if (!s.keep) continue;
      if (onBorder(x, y, o)) continue;
      const int tx = x + s.dx, ty = y + s.dy;
      if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
      owner[index(tx, ty)] = o;
      colour[index(tx, ty)] = cracked.pixel(x, y) | 0xFF000000u;
    }
  }
  // Dark red crumbs in the gaps of the lower half, each one picture pixel.
  for (int placed = 0; placed < 12;) {
    const int x = (1 + rng.Below(kTileW - 2)) * scale, y = (24 + rng.Below(kTileH - 25)) * scale;
    if (owner[index(x, y)] != kNone) continue;
    for (int cy = y; cy < y + scale; ++cy) {
      for (int cx = x; cx < x + scale; ++cx) {
        owner[index(cx, cy)] = kCrumb;
        colour[index(cx, cy)] = placed % 3 ? qRgb(140, 28, 22) : qRgb(92, 14, 10);
      }
    }
    ++placed;
  }
  auto opaqueCount = [&] {
    return static_cast<int>(
        std::count_if(owner.begin(), owner.end(), [](int o) { return o != kNone; }));
  };
  // Wear the shard edges down, or grow them, in a scattered order until the count is exact.
  for (int have = opaqueCount(); have != opaque; have = opaqueCount()) {
    std::vector<std::pair<std::uint32_t, int>> candidates;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const int o = owner[index(x, y)];
        int same = 0, shardNeighbour = kNone;
        for (auto [dx, dy] :
             std::array<std::pair<int, int>, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const int no = owner[index(nx, ny)];
          if (have > opaque ? no == o : no >= 0) ++same, shardNeighbour = no;
        }
        const bool take = have > opaque ? (o >= 0 && same < 4 && same > 0)
                                        : (o == kNone && same >= 2 && shardNeighbour >= 0);
        if (take) candidates.push_back({rng.Next(), index(x, y) * 64 + (shardNeighbour + 1)});
      }
    }
    if (candidates.empty()) break;
    std::sort(candidates.begin(), candidates.end());
    const int change =
        std::min<int>(std::abs(have - opaque), static_cast<int>(candidates.size()) / 3 + 1);
    for (int i = 0; i < change; ++i) {
      const int at = candidates[i].second / 64;
      if (have > opaque) {
        owner[at] = kNone;
        colour[at] = 0;
      } else {
        const int o = candidates[i].second % 64 - 1;
        const int sx = std::clamp(at % w - shards[o].dx, 0, w - 1);
        const int sy = std::clamp(at / w - shards[o].dy, 0, h - 1);
        owner[at] = o;
        colour[at] = cracked.pixel(sx, sy) | 0xFF000000u;
      }
    }
  }
  // Each shard's lower edge, one picture pixel high, darkened as if it had some thickness.
  QImage img(w, h, QImage::Format_ARGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int o = owner[index(x, y)];
      QRgb c = colour[index(x, y)];
      bool lowerEdge = false;
      for (int k = 1; k <= scale && o >= 0 && !lowerEdge; ++k)
        lowerEdge = y + k >= h || owner[index(x, y + k)] != o;
      if (lowerEdge) c = qRgb(qRed(c) * 3 / 5, qGreen(c) * 3 / 5, qBlue(c) * 3 / 5);
      img.setPixel(x, y, c);
    }
  }
  return img;
}

}  // namespace porune::art
