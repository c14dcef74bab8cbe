// How the rows of a strip's pictures cover what lies beneath them, from the pictures' masks: every
// pixel of a row opaque, none, or some. A redrawn piece of the board whose topmost picture is
// opaque throughout it is that picture's pixels alone. Plain C++.
#pragma once

#include <cstdint>
#include <vector>

namespace porune {

// Whether every pixel of some rows is opaque, none is, or some are.
enum class Cover : std::uint8_t { kClear, kOpaque, kMixed };

// The cover of each row of each picture of a strip, from its masks. An empty one (the default)
// knows no picture: every row is mixed, and each piece is drawn layer by layer.
class StripCover {
 public:
  StripCover() = default;
  // `rowCover(index, row)` gives the Cover of row `row` of picture `index`.
  template <class RowCover>
  StripCover(int count, int height, RowCover rowCover) : count_(count), height_(height) {
    const auto size = static_cast<std::size_t>(count) * static_cast<std::size_t>(height + 1);
    opaque_.resize(size);
    clear_.resize(size);
    for (int n = 0; n < count; ++n) {
      const std::size_t base = static_cast<std::size_t>(n) * static_cast<std::size_t>(height + 1);
      for (int y = 0; y < height; ++y) {
        const Cover c = rowCover(n, y);
        opaque_[base + y + 1] = opaque_[base + y] + (c == Cover::kOpaque ? 1 : 0);
        clear_[base + y + 1] = clear_[base + y] + (c == Cover::kClear ? 1 : 0);
      }
    }
  }

  // Whether it was built from a strip's masks.
  bool Known() const { return count_ > 0; }

  // How rows from..to-1 of picture `index` cover, taken together.
  Cover Rows(int index, int from, int to) const {
    if (index < 0 || index >= count_ || from < 0 || to > height_ || from >= to)
      return Cover::kMixed;
    const std::size_t base =
        static_cast<std::size_t>(index) * static_cast<std::size_t>(height_ + 1);
    const int rows = to - from;
    if (opaque_[base + to] - opaque_[base + from] == rows) return Cover::kOpaque;
    if (clear_[base + to] - clear_[base + from] == rows) return Cover::kClear;
    return Cover::kMixed;
  }

 private:
  int count_ = 0;
  int height_ = 0;
  std::vector<std::uint16_t> opaque_;  // per picture: opaque rows above each row, and in all
  std::vector<std::uint16_t> clear_;   // the same for clear rows
};

}  // namespace porune
