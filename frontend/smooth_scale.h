// Smooth scaling of a picture with straight alpha, for front ends whose toolkit has no smooth
// scaler of its own that works everywhere. Shrinking averages each target pixel over the source
// area it covers; enlarging interpolates linearly between the nearest source pixels. Colours are
// mixed premultiplied by their alpha, so a transparent pixel's colour never bleeds into its
// neighbours. Plain C++.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace porune {

namespace smooth_scale_detail {

// The source pixels and their weights (summing to 1) that make each of `to` target pixels from
// `from` source pixels along one axis.
struct Tap {
  int first;   // the index of its first weight
  int source;  // the source pixel that weight belongs to; the next ones follow
  int count;
};

struct Taps {
  std::vector<Tap> taps;
  std::vector<double> weights;
};

inline Taps MakeTaps(int from, int to) {
  Taps t;
  t.taps.reserve(static_cast<std::size_t>(to));
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    Tap tap{static_cast<int>(t.weights.size()), 0, 0};
    if (to <= from) {
      // The source span [i * step, (i + 1) * step), each pixel weighted by how much of it lies
      // inside.
      const double begin = i * step, end = (i + 1) * step;
      tap.source = static_cast<int>(begin);
      for (int s = tap.source; s < from && s < end; ++s) {
        const double inside = std::min<double>(end, s + 1) - std::max<double>(begin, s);
        t.weights.push_back(inside / step);
        ++tap.count;
      }
    } else {
      // The target pixel's centre between the two nearest source centres.
      const double centre = std::clamp((i + 0.5) * step - 0.5, 0.0, from - 1.0);
      tap.source = std::min(static_cast<int>(centre), from - 1);
      const double right = centre - tap.source;
      t.weights.push_back(1 - right);
      tap.count = 1;
      if (tap.source + 1 < from) {
        t.weights.push_back(right);
        tap.count = 2;
      }
    }
    t.taps.push_back(tap);
  }
  return t;
}

// Alpha as a fraction, i / 255.0 for each i: a division once here rather than at each tap.
struct AlphaFractions {
  double of[256];
  constexpr AlphaFractions() : of() {
    for (int i = 0; i < 256; ++i)
      of[i] = i / 255.0;
  }
};
inline constexpr AlphaFractions kAlpha;

// A channel's value rounded to the nearest whole number, halves away from zero, and held to
// 0..255: std::clamp(std::lround(v), 0L, 255L) without a call into the C library at each channel.
inline std::uint32_t Channel(double v) {
  if (!(v > 0)) return 0;
  if (v >= 255) return 255;
  const auto whole = static_cast<std::uint32_t>(v);  // v's whole part; v - whole is exact
  return v - whole >= 0.5 ? whole + 1 : whole;
}

}  // namespace smooth_scale_detail

// Scales `width` x `height` pixels of 0xAARRGGBB with straight alpha, rows `stride` pixels
// apart, to `toWidth` x `toHeight` pixels (rows toWidth apart). Sizes must be positive.
inline std::vector<std::uint32_t> ScaleSmooth(const std::uint32_t* pixels, int width, int height,
                                              std::ptrdiff_t stride, int toWidth, int toHeight) {
  using namespace smooth_scale_detail;
  const Taps across = MakeTaps(width, toWidth);
  const Taps down = MakeTaps(height, toHeight);
  // First across, into premultiplied channels a, r, g, b, then down, back to straight alpha: a
  // band of target rows at a time, so that only the source rows the band reads are held across
  // (a row read by two bands is made again, to the same values), not a whole picture of them.
  constexpr int kBand = 16;
  const auto rowsOf = [&down, toHeight](int from) {
    const int to = std::min(from + kBand, toHeight);
    int end = 0;
    for (int y = from; y < to; ++y) {
      const Tap& tap = down.taps[static_cast<std::size_t>(y)];
      end = std::max(end, tap.source + tap.count);
    }
    return std::pair{down.taps[static_cast<std::size_t>(from)].source, end};
  };
  int most = 0;
  for (int from = 0; from < toHeight; from += kBand) {
    const auto [first, end] = rowsOf(from);
    most = std::max(most, end - first);
  }
  // Every value is written before it is read, so the buffer starts uninitialised.
  const std::unique_ptr<double[]> wide(new double[static_cast<std::size_t>(toWidth) * most * 4]);
  std::vector<std::uint32_t> scaled(static_cast<std::size_t>(toWidth) * toHeight);
  for (int from = 0; from < toHeight; from += kBand) {
    const auto [first, end] = rowsOf(from);
    for (int y = first; y < end; ++y) {
      const std::uint32_t* row = pixels + y * stride;
      for (int x = 0; x < toWidth; ++x) {
        const Tap& tap = across.taps[static_cast<std::size_t>(x)];
        double sum[4] = {0, 0, 0, 0};
        for (int k = 0; k < tap.count; ++k) {
          const std::uint32_t p = row[tap.source + k];
          const double w = across.weights[static_cast<std::size_t>(tap.first + k)];
          const double a = kAlpha.of[p >> 24];
          sum[0] += w * a;
          sum[1] += w * a * ((p >> 16) & 0xFF);
          sum[2] += w * a * ((p >> 8) & 0xFF);
          sum[3] += w * a * (p & 0xFF);
        }
        std::copy(sum, sum + 4,
                  wide.get() + (static_cast<std::ptrdiff_t>(y - first) * toWidth + x) * 4);
      }
    }
    for (int y = from; y < std::min(from + kBand, toHeight); ++y) {
      const Tap& tap = down.taps[static_cast<std::size_t>(y)];
      for (int x = 0; x < toWidth; ++x) {
        double sum[4] = {0, 0, 0, 0};
        for (int k = 0; k < tap.count; ++k) {
          const double w = down.weights[static_cast<std::size_t>(tap.first + k)];
          const double* p = &wide[(static_cast<std::size_t>(tap.source + k - first) * toWidth +
                                   static_cast<std::size_t>(x)) *
                                  4];
          for (int c = 0; c < 4; ++c)
            sum[c] += w * p[c];
        }
        const double a = sum[0];
        std::uint32_t out = 0;
        if (a > 0) {
          out = Channel(a * 255) << 24 | Channel(sum[1] / a) << 16 | Channel(sum[2] / a) << 8 |
                Channel(sum[3] / a);
        }
        scaled[static_cast<std::size_t>(y) * toWidth + static_cast<std::size_t>(x)] = out;
      }
    }
  }
  return scaled;
}

}  // namespace porune
