// How far the board's pictures at 3x and 4x, made as the game makes them (the 2x drawings scaled
// smoothly by ArtForDpi), are from the generator's own drawing at that scale, and what a drawn
// strip at that scale would cost as a file. For each strip, scale and source one line: PSNR of
// the pictures laid over the board's green, mean SSIM of their luma (8 x 8 windows, 4 pixels
// apart) and sharpness (mean Sobel gradient of the luma, over the reference's). The fractional
// scales of a full-HD desktop and a large tablet are set against the next larger drawing shrunk
// to their size, a stand-in for a drawing the generator cannot make. Beside the 2x sources, the 1x
// drawing shows what a larger source gains, and the 4x drawing whether one 4x strip would serve
// the smaller scales as well. An optional OUT-DIR receives every compared picture as PNG.
// Usage: QT_QPA_PLATFORM=offscreen build/bin/art_sharpness assets [OUT-DIR]
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "art.h"           // the game's: ArtForDpi
#include "assetgen/assets.h"  // the generator's drawings
#include "layout.h"

namespace {

using porune::Pixels;

Pixels ToPixels(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  Pixels p;
  p.width = argb.width();
  p.height = argb.height();
  p.argb.reserve(static_cast<std::size_t>(p.width) * p.height);
  for (int y = 0; y < p.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(argb.constScanLine(y));
    p.argb.insert(p.argb.end(), row, row + p.width);
  }
  return p;
}

QImage ToImage(const Pixels& p) {
  QImage image(p.width, p.height, QImage::Format_ARGB32);
  for (int y = 0; y < p.height; ++y) {
    std::copy_n(p.argb.begin() + static_cast<std::ptrdiff_t>(y) * p.width, p.width,
                reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
  }
  return image;
}

qint64 PngBytes(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) throw std::runtime_error("cannot encode a PNG");
  return bytes.size();
}

// A strip laid over the board's green: red, green, blue and luma of each pixel.
struct OverBoard {
  int width = 0, height = 0;
  std::vector<double> rgb, luma;
};

OverBoard LayOverBoard(const Pixels& p) {
  constexpr porune::Rgb kGreen = porune::kBoardGreen;
  OverBoard o{p.width, p.height, {}, {}};
  o.rgb.reserve(p.argb.size() * 3);
  o.luma.reserve(p.argb.size());
  for (const std::uint32_t c : p.argb) {
    const double a = (c >> 24) / 255.0;
    const double r = a * ((c >> 16) & 0xFF) + (1 - a) * kGreen.r;
    const double g = a * ((c >> 8) & 0xFF) + (1 - a) * kGreen.g;
    const double b = a * (c & 0xFF) + (1 - a) * kGreen.b;
    o.rgb.insert(o.rgb.end(), {r, g, b});
    o.luma.push_back(0.299 * r + 0.587 * g + 0.114 * b);
  }
  return o;
}

double Psnr(const OverBoard& a, const OverBoard& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i)
    sum += (a.rgb[i] - b.rgb[i]) * (a.rgb[i] - b.rgb[i]);
  const double mse = sum / static_cast<double>(a.rgb.size());
  return mse == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255 * 255 / mse);
}

double MeanSsim(const OverBoard& a, const OverBoard& b) {
  constexpr int kWindow = 8, kStep = 4;
  constexpr double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
  constexpr double n = kWindow * kWindow;
  double total = 0;
  int windows = 0;
  for (int top = 0; top + kWindow <= a.height; top += kStep) {
    for (int left = 0; left + kWindow <= a.width; left += kStep) {
      double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
      for (int y = top; y < top + kWindow; ++y) {
        for (int x = left; x < left + kWindow; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * a.width + x;
          sa += a.luma[i];
          sb += b.luma[i];
          saa += a.luma[i] * a.luma[i];
          sbb += b.luma[i] * b.luma[i];
          sab += a.luma[i] * b.luma[i];
        }
      }
      const double ma = sa / n, mb = sb / n;
      const double va = saa / n - ma * ma, vb = sbb / n - mb * mb, cov = sab / n - ma * mb;
      total += (2 * ma * mb + c1) * (2 * cov + c2) / ((ma * ma + mb * mb + c1) * (va + vb + c2));
      ++windows;
    }
  }
  return total / windows;
}

// The mean Sobel gradient magnitude of the luma over the pixels inside the border.
double MeanGradient(const OverBoard& o) {
  auto at = [&o](int x, int y) { return o.luma[static_cast<std::size_t>(y) * o.width + x]; };
  double sum = 0;
  for (int y = 1; y + 1 < o.height; ++y) {
    for (int x = 1; x + 1 < o.width; ++x) {
      const double gx = at(x + 1, y - 1) + 2 * at(x + 1, y) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                        2 * at(x - 1, y) - at(x - 1, y + 1);
      const double gy = at(x - 1, y + 1) + 2 * at(x, y + 1) + at(x + 1, y + 1) - at(x - 1, y - 1) -
                        2 * at(x, y - 1) - at(x + 1, y - 1);
      sum += std::hypot(gx, gy);
    }
  }
  return sum / (static_cast<double>(o.width - 2) * (o.height - 2));
}

struct Strip {
  const char* name;  // as the committed file is named
  int count, logicalWidth, logicalHeight;
  std::function<QImage(int scale)> draw;
};

struct Scale {
  const char* label;
  int dpi;
  int drawnScale;  // the generator's scale behind the reference
};

void Run(const QDir& assets, const QString& outDir) {
  const porune::art::Fonts fonts = porune::art::LoadFonts();
  using namespace porune::art;
  const Strip strips[] = {
      {"haipic", kPictures, kTileW, kTileH, [&fonts](int s) { return TileStrip(fonts, s); }},
      {"frame_h", 1, 712, 32, FrameStripH},
      {"frame_v", 1, 32, 376, FrameStripV},
  };
  const Scale scales[] = {{"3", 288, 3}, {"4", 384, 4}, {"2.45", 235, 3}, {"3.84", 369, 4}};

  std::printf("# files: PNG bytes as QImage::save writes them\n");
  std::printf("%-8s %-5s %s\n", "strip", "scale", "png_bytes");
  for (const Strip& strip : strips) {
    for (const char* at : {"", "@2x"}) {
      const QString path = assets.filePath(QString("%1%2.png").arg(strip.name, at));
      if (!QFileInfo(path).isFile()) throw std::runtime_error("cannot find " + path.toStdString());
      std::printf("%-8s %-5s %lld (committed)\n", strip.name, *at ? "2" : "1",
                  static_cast<long long>(QFileInfo(path).size()));
    }
    for (int s : {3, 4})
      std::printf("%-8s %-5d %lld (drawn)\n", strip.name, s,
                  static_cast<long long>(PngBytes(strip.draw(s))));
  }

  std::printf("\n# pictures as the game makes them, against the reference\n");
  std::printf("%-8s %-5s %-14s %-16s %-10s %8s %7s %9s\n", "strip", "scale", "source", "reference",
              "size", "psnr_db", "ssim", "sharpness");
  for (const Strip& strip : strips) {
    const QString committedPath = assets.filePath(QString("%1@2x.png").arg(strip.name));
    const QImage committed(committedPath);
    if (committed.isNull()) throw std::runtime_error("cannot read " + committedPath.toStdString());
    std::vector<Pixels> drawn;  // drawn[s] at scale s, 1..4
    drawn.emplace_back();
    for (int s = 1; s <= 4; ++s)
      drawn.push_back(ToPixels(strip.draw(s)));
    const std::pair<std::string, Pixels> sources[] = {
        {"committed@2x", ToPixels(committed)},
        {"drawn@2x", drawn[2]},
        {"drawn@1x", drawn[1]},
        {"drawn@4x", drawn[4]}};  // whether one larger strip serves the smaller scales too

    for (const Scale& scale : scales) {
      auto make = [&](const Pixels& from) {
        return porune::ArtForDpi(from, strip.count, strip.logicalWidth, strip.logicalHeight,
                                 scale.dpi);
      };
      const Pixels reference = make(drawn[static_cast<std::size_t>(scale.drawnScale)]);
      const bool shrunk =
          reference.width != drawn[static_cast<std::size_t>(scale.drawnScale)].width;
      const std::string referenceName =
          "drawn@" + std::to_string(scale.drawnScale) + "x" + (shrunk ? " shrunk" : "");
      const OverBoard ref = LayOverBoard(reference);
      const double refGradient = MeanGradient(ref);
      if (!outDir.isEmpty()) {
        ToImage(reference).save(
            QDir(outDir).filePath(QString("%1-%2-reference.png").arg(strip.name, scale.label)));
      }
      for (const auto& [sourceName, from] : sources) {
        if (sourceName == "drawn@4x" && scale.drawnScale == 4) continue;  // the reference itself
        const Pixels scaled = make(from);
        const OverBoard o = LayOverBoard(scaled);
        const std::string size = std::to_string(scaled.width) + "x" + std::to_string(scaled.height);
        std::printf("%-8s %-5s %-14s %-16s %-10s %8.2f %7.4f %9.3f\n", strip.name, scale.label,
                    sourceName.c_str(), referenceName.c_str(), size.c_str(), Psnr(o, ref),
                    MeanSsim(o, ref), MeanGradient(o) / refGradient);
        if (!outDir.isEmpty()) {
          ToImage(scaled).save(QDir(outDir).filePath(
              QString("%1-%2-%3.png").arg(strip.name, scale.label, sourceName.c_str())));
        }
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s ASSET-DIR [OUT-DIR]\n", argv[0]);
    return 2;
  }
  try {
    const QString outDir = argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (!outDir.isEmpty() && !QDir().mkpath(outDir))
      throw std::runtime_error("cannot make " + outDir.toStdString());
    Run(QDir(QString::fromLocal8Bit(argv[1])), outDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "art_sharpness: %s\n", e.what());
    return 1;
  }
  return 0;
}
