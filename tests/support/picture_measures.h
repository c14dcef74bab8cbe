// Measures that tell how close a drawn picture is to the one expected, for the tests of both
// editions at densities where the art is scaled: a picture is read through a function that gives
// pixel (x, y) as 0xRRGGBB, and a rectangle is its left, top, width and height.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace porune::testing {

struct Area {
  int left, top, width, height;
};

inline int Luma(std::uint32_t rgb) {
  return static_cast<int>(((rgb >> 16) & 0xFF) * 299 + ((rgb >> 8) & 0xFF) * 587 +
                          (rgb & 0xFF) * 114) /
         1000;
}

// The sum of squared luminance steps between neighbouring pixels of `area`: how much edge a
// picture has. Blurring lowers it; blocky enlargement changes where it lies, so it is compared
// cell by cell against the reference, together with the closeness below.
template <class Pixel>
double EdgeEnergy(const Pixel& pixel, Area area) {
  double energy = 0;
  for (int y = area.top; y < area.top + area.height - 1; ++y) {
    for (int x = area.left; x < area.left + area.width - 1; ++x) {
      const int c = Luma(pixel(x, y));
      const int dx = Luma(pixel(x + 1, y)) - c, dy = Luma(pixel(x, y + 1)) - c;
      energy += dx * dx + dy * dy;
    }
  }
  return energy;
}

// The mean difference per colour channel between `area` of `shown` and `expected` read from its
// own top-left corner.
template <class Shown, class Expected>
double MeanDifference(const Shown& shown, Area area, const Expected& expected) {
  double sum = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const std::uint32_t a = shown(area.left + x, area.top + y), b = expected(x, y);
      for (int shift : {16, 8, 0})
        sum +=
            std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    }
  }
  return sum / (3.0 * area.width * area.height);
}

// How close a drawn cell must be to the art scaled smoothly for its density: on average within
// two levels a channel, with as much edge as the reference (within 5%).
inline constexpr double kMaxMeanDifference = 2.0;
inline constexpr double kMinSharpness = 0.95, kMaxSharpness = 1.05;

// Whether a picture this far from the reference and this sharp against it passes as it.
inline bool CloseAndAsSharp(double meanDifference, double sharpness) {
  return meanDifference < kMaxMeanDifference && sharpness > kMinSharpness &&
         sharpness < kMaxSharpness;
}

}  // namespace porune::testing
