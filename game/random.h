// The game's pseudo-random generator: equally likely integers 0..999 from a seed given once.
#pragma once

#include <cstdint>
#include <random>

#include "host.h"

namespace porune {

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
  std::int32_t Draw() override {
    // Rejection keeps every value exactly equally likely (no modulo bias).
    constexpr std::uint32_t kLimit = (0xFFFFFFFFu / 1000u) * 1000u;
    std::uint32_t v;
    do {
      v = static_cast<std::uint32_t>(engine_());
    } while (v >= kLimit);
    return static_cast<std::int32_t>(v % 1000u);
  }

 private:
  std::mt19937 engine_;
};

}  // namespace porune
