// The game's pseudo-random generator: equally likely integers 0..999 from a seed given once.
// Its whole state is the seed and how many numbers the engine has given since; from those two a
// generator is made again that goes on exactly where the first one was.
#pragma once

#include <cstdint>
#include <random>

#include "host.h"

namespace porune {

struct RandomState {
  std::uint32_t seed = 0;
  std::uint64_t drawn = 0;  // the engine's outputs taken, rejected ones included
};

class SeededRandom final : public RandomSource {
 public:
  explicit SeededRandom(std::uint32_t seed) : engine_(seed), state_{seed, 0} {}
  // The generator `state` describes: seeded, then `state.drawn` outputs skipped.
  explicit SeededRandom(RandomState state) : engine_(state.seed), state_(state) {
    engine_.discard(state.drawn);
  }

  std::int32_t Draw() override {
    // Rejection keeps every value exactly equally likely (no modulo bias).
    constexpr std::uint32_t kLimit = (0xFFFFFFFFu / 1000u) * 1000u;
    std::uint32_t v;
    do {
      v = static_cast<std::uint32_t>(engine_());
      ++state_.drawn;
    } while (v >= kLimit);
    return static_cast<std::int32_t>(v % 1000u);
  }

  RandomState State() const { return state_; }

 private:
  std::mt19937 engine_;
  RandomState state_;
};

}  // namespace porune
