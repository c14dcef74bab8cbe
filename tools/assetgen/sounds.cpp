// The two sounds: a bright two-note chime that acknowledges, a low double buzz that refuses.
// Both start and end at silence through short fades, so they never click.
#include <algorithm>
#include <cmath>

#include "assets.h"

namespace porune::art {
namespace {

constexpr double kTau = 6.283185307179586;

std::vector<std::int16_t> ToPcm(const std::vector<double>& wave, double peak) {
  double top = 0;
  for (double v : wave)
    top = std::max(top, std::abs(v));
  std::vector<std::int16_t> pcm(wave.size());
  for (std::size_t i = 0; i < wave.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(std::lround(wave[i] / top * peak * 32767.0));
  }
  return pcm;
}

// A raised-cosine fade over `in` seconds at the start and `out` seconds at the end.
void Fade(std::vector<double>& wave, double in, double out) {
  const std::size_t n = wave.size();
  const std::size_t a = static_cast<std::size_t>(in * kSoundRate);
  const std::size_t b = static_cast<std::size_t>(out * kSoundRate);
  for (std::size_t i = 0; i < a && i < n; ++i)
    wave[i] *= 0.5 - 0.5 * std::cos(M_PI * i / a);
  for (std::size_t i = 0; i < b && i < n; ++i)
    wave[n - 1 - i] *= 0.5 - 0.5 * std::cos(M_PI * i / b);
}

}  // namespace

std::vector<std::int16_t> OkSound() {
  // Two bell notes a fifth apart (E6 then B6), each with a soft inharmonic overtone.
  const double length = 0.42;
  std::vector<double> wave(static_cast<std::size_t>(length * kSoundRate));
  struct Note {
    double start, freq, gain;
  };
  const Note notes[] = {{0.0, 1318.51, 0.8}, {0.075, 1975.53, 1.0}};
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    double v = 0;
    for (const Note& n : notes) {
      if (t < n.start) continue;
      const double u = t - n.start;
      // A 4 ms raised-cosine attack: a note that starts at full strength clicks.
      const double attack = u < 0.004 ? 0.5 - 0.5 * std::cos(M_PI * u / 0.004) : 1.0;
      const double env = attack * std::exp(-u * 9.0);
      v += n.gain * env *
           (std::sin(kTau * n.freq * u) +
            0.25 * std::exp(-u * 14.0) * std::sin(kTau * n.freq * 2.76 * u) +
            0.12 * std::sin(kTau * n.freq * 0.5 * u));
    }
    wave[i] = v;
  }
  Fade(wave, 0.004, 0.06);
  return ToPcm(wave, 0.5);
}

std::vector<std::int16_t> BadSound() {
  // Two short low buzzes: a 140 Hz tone with a few odd harmonics, darker than a square wave.
  const double length = 0.30;
  std::vector<double> wave(static_cast<std::size_t>(length * kSoundRate));
  const double freq = 140.0;
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const double t = static_cast<double>(i) / kSoundRate;
    double v = 0;
    for (int h = 1; h <= 9; h += 2)
      v += std::sin(kTau * freq * h * t) / (h * h * 0.6 + 0.4);
    // Two pulses, each rising and falling smoothly, with a short gap between them.
    double env = 0;
    for (double start : {0.0, 0.16}) {
      const double u = t - start;
      if (u >= 0 && u < 0.13)
        env += std::sin(M_PI * std::min(1.0, u / 0.02) / 2) * std::min(1.0, (0.13 - u) / 0.03);
    }
    wave[i] = v * env;
  }
  Fade(wave, 0.005, 0.02);
  return ToPcm(wave, 0.4);
}

}  // namespace porune::art
