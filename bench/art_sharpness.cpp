// How far the board's pictures at each density the editions show are from the generator's own
// drawing at that density, made as the game makes them (ArtForDpi from the drawing that
// ArtScaleForDpi picks: the density's own, or the next larger one shrunk) and as it made them
// before (from the 2x drawing at any density but 96), and what each drawn strip costs as a file.
// For each strip and density one line: PSNR of the pictures laid over the board's green, mean
// SSIM of their luma (8 x 8 windows, 4 pixels apart) and sharpness (mean Sobel gradient of the
// luma, over the reference's), before and now. The reference at a whole density is the
// generator's drawing at that scale; at any other density, which the generator cannot draw, the
// 8x drawing shrunk to it (a stand-in larger than any the game carries). An optional OUT-DIR
// receives every compared picture as PNG.
// Usage: QT_QPA_PLATFORM=offscreen build/bin/art_sharpness assets [OUT-DIR]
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

#include "art.h"              // the game's: ArtForDpi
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

// A density an edition shows the board at, and the largest drawing that edition carries.
struct Density {
  const char* where;
  int dpi;
  int largest;
};

constexpr int kReferenceScale = 8;

std::string Db(double db) {
  char text[16];
  std::snprintf(text, sizeof text, std::isinf(db) ? "inf" : "%.2f", db);
  return text;
}

void Run(const QDir& assets, const QString& outDir) {
  const porune::art::Fonts fonts = porune::art::LoadFonts();
  using namespace porune::art;
  const Strip strips[] = {
      {"haipic", kPictures, kTileW, kTileH, [&fonts](int s) { return TileStrip(fonts, s); }},
      {"frame_h", 1, 712, 32, FrameStripH},
      {"frame_v", 1, 32, 376, FrameStripV},
  };
  constexpr int kDesktop = porune::kDesktopLargestScale, kWeb = porune::kWebLargestScale;
  // The densities of the table of crispness: Qt's and Wine's scales, and the web board's in the
  // rooms of each device scale (the board grown into a laptop's or a 4K screen's browser).
  const Density densities[] = {
      {"qt-1.25,wine-120", 120, kDesktop}, {"qt-1.5,wine-144", 144, kDesktop},
      {"qt-1.75,wine-168", 168, kDesktop}, {"web-1(1.8x)", 173, kWeb},
      {"qt-2,wine-192", 192, kDesktop},    {"web-1.25(2.2x)", 211, kWeb},
      {"qt-2.5,wine-240", 240, kDesktop},  {"web-1.5(2.7x)", 259, kWeb},
      {"qt-3,wine-288", 288, kDesktop},    {"web-2(3.6x)", 346, kWeb},
      {"qt-4,wine-384", 384, kDesktop},    {"web-2.5(4.5x)", 432, kWeb},
      {"web-3(5.4x)", 518, kWeb},          {"web-4k(6x)", 576, kWeb},
  };

  std::printf("# files: PNG bytes as committed\n");
  std::printf("%-8s %-5s %s\n", "strip", "scale", "png_bytes");
  for (const Strip& strip : strips) {
    for (int scale : porune::kDrawnScales) {
      const QString path =
          assets.filePath(QString::fromStdString(porune::ArtFileName(strip.name, scale)));
      if (!QFileInfo(path).isFile()) throw std::runtime_error("cannot find " + path.toStdString());
      std::printf("%-8s %-5d %lld\n", strip.name, scale,
                  static_cast<long long>(QFileInfo(path).size()));
    }
  }

  std::printf(
      "\n# the art at each density, before (from the 2x drawing) and now, against the "
      "reference\n");
  std::printf("%-8s %-17s %4s %-12s %-4s %8s %8s %7s %7s %6s %6s\n", "strip", "where", "dpi",
              "reference", "now", "psnr_was", "psnr_now", "ssim_was", "ssim_now", "sharp_was",
              "sharp_now");
  for (const Strip& strip : strips) {
    std::vector<Pixels> drawn(kReferenceScale + 1);  // drawn[s] at scale s, as needed
    auto drawing = [&](int scale) -> const Pixels& {
      Pixels& d = drawn[static_cast<std::size_t>(scale)];
      if (d.width == 0) d = ToPixels(strip.draw(scale));
      return d;
    };
    for (const Density& density : densities) {
      auto make = [&](const Pixels& from) {
        return porune::ArtForDpi(from, strip.count, strip.logicalWidth, strip.logicalHeight,
                                 density.dpi);
      };
      const bool whole = density.dpi % porune::kBaseDpi == 0;
      const int referenceScale = whole ? density.dpi / porune::kBaseDpi : kReferenceScale;
      const Pixels reference = make(drawing(referenceScale));
      const int scale = porune::ArtScaleForDpi(density.dpi, density.largest);
      const Pixels was = make(drawing(2)), now = make(drawing(scale));
      const OverBoard ref = LayOverBoard(reference), o1 = LayOverBoard(was), o2 = LayOverBoard(now);
      const double refGradient = MeanGradient(ref);
      const std::string referenceName =
          "drawn@" + std::to_string(referenceScale) + "x" + (whole ? "" : "-shrunk");
      std::printf("%-8s %-17s %4d %-12s %-4s %8s %8s %7.4f %7.4f %6.3f %6.3f\n", strip.name,
                  density.where, density.dpi, referenceName.c_str(),
                  (std::to_string(scale) + "x").c_str(), Db(Psnr(o1, ref)).c_str(),
                  Db(Psnr(o2, ref)).c_str(), MeanSsim(o1, ref), MeanSsim(o2, ref),
                  MeanGradient(o1) / refGradient, MeanGradient(o2) / refGradient);
      if (!outDir.isEmpty()) {
        const QDir out(outDir);
        const QString stem = QString("%1-%2").arg(strip.name).arg(density.dpi);
        ToImage(reference).save(out.filePath(stem + "-reference.png"));
        ToImage(was).save(out.filePath(stem + "-was.png"));
        ToImage(now).save(out.filePath(stem + "-now.png"));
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
