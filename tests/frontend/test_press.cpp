// The press mapping at every density: a press in device pixels, taken back to logical pixels
// (LogicalForDpi) and mapped to a cell (PressToCell), lands on the cell whose picture shows there,
// however the cells' edges were rounded (CellPlaces), and a press off the board lands nowhere.
#include <gtest/gtest.h>

#include <vector>

#include "pixel_canvas.h"

namespace porune::testing {
namespace {

// The cell a press at device pixel (X, Y) lands on, as (x, y), or (-1, -1) when it is refused.
struct Landing {
  std::int32_t x = -1, y = -1;
  bool operator==(const Landing&) const = default;
};
Landing PressAt(int X, int Y, int dpi) {
  Landing at;
  if (!PressToCell(LogicalForDpi(X, dpi), LogicalForDpi(Y, dpi), at.x, at.y)) return {};
  return at;
}

// Each axis alone: every device pixel from where a column (a row) begins up to where the next one
// begins maps to it, so where pictures overlap the press goes to the one drawn over the other.
TEST(PressMappingTest, EveryDevicePixelOfACellsPlaceMapsToIt) {
  for (const int dpi : DensitiesInUse()) {
    const CellPlaces places = CellPlaces::ForDpi(dpi);
    const int width = BoardWidthAt(dpi), height = BoardHeightAt(dpi);
    for (int X = 0; X < width; ++X) {
      std::int32_t x = 0, y = 0;
      ASSERT_TRUE(PressToCell(LogicalForDpi(X, dpi), 0, x, y)) << dpi << " dpi, X " << X;
      const bool inside = places.left[x] <= X && (x + 1 == kColumns || X < places.left[x + 1]);
      ASSERT_TRUE(inside) << dpi << " dpi, X " << X << " went to column " << x;
    }
    for (int Y = 0; Y < height; ++Y) {
      std::int32_t x = 0, y = 0;
      ASSERT_TRUE(PressToCell(0, LogicalForDpi(Y, dpi), x, y)) << dpi << " dpi, Y " << Y;
      const bool inside = places.top[y] <= Y && (y + 1 == kRows || Y < places.top[y + 1]);
      ASSERT_TRUE(inside) << dpi << " dpi, Y " << Y << " went to row " << y;
    }
    EXPECT_EQ(LogicalForDpi(-1, dpi), -1);
  }
}

// The columns (or rows) whose pictures cover device pixel `at` along one axis.
std::vector<int> Covering(const int* begins, int count, int size, int at) {
  std::vector<int> covering;
  for (int i = 0; i < count; ++i) {
    if (begins[i] <= at && at < begins[i] + size) covering.push_back(i);
  }
  return covering;
}

// The whole board: every device pixel of cell (x, y)'s picture that no other picture covers
// lands on (x, y); the rows below row 6's place, row 7's front edge included, land on row 7.
TEST(PressMappingTest, EveryPixelOfAPictureNoOtherCoversLandsOnItsCell) {
  for (const int dpi : DensitiesInUse()) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    const CellPlaces places = CellPlaces::ForDpi(dpi);
    const int width = BoardWidthAt(dpi), height = BoardHeightAt(dpi);
    std::vector<std::vector<int>> columns(static_cast<std::size_t>(width));
    for (int X = 0; X < width; ++X)
      columns[static_cast<std::size_t>(X)] = Covering(places.left, kColumns, places.tileWidth, X);
    int checked = 0;
    for (int Y = 0; Y < height; ++Y) {
      const std::vector<int> rows = Covering(places.top, kRows, places.tileHeight, Y);
      for (int X = 0; X < width; ++X) {
        const Landing landed = PressAt(X, Y, dpi);
        const std::vector<int>& cols = columns[static_cast<std::size_t>(X)];
        if (cols.size() == 1 && rows.size() == 1) {
          ++checked;
          ASSERT_EQ(landed, (Landing{cols[0], rows[0]})) << "press at " << X << "," << Y;
        }
        if (Y >= places.top[kRows - 1]) {
          ASSERT_EQ(landed.y, kRows - 1) << X << "," << Y;
        }
      }
    }
    // Most of the board is covered by one picture only.
    EXPECT_GT(checked, width * height / 2);
    EXPECT_EQ(PressAt(width - 1, height - 1, dpi), (Landing{kColumns - 1, kRows - 1}));
    EXPECT_EQ(PressAt(0, 0, dpi), (Landing{0, 0}));
  }
}

// A press beside the board, which a scaled desktop or a synthetic event can deliver, is refused.
TEST(PressMappingTest, PressesOffTheBoardAreRefused) {
  for (const int dpi : DensitiesInUse()) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    const int width = BoardWidthAt(dpi), height = BoardHeightAt(dpi);
    const struct {
      int X, Y;
    } off[] = {{-1, 0},         {0, -1},          {width, 0},       {0, height},
               {width, height}, {-1, height / 2}, {width + 100, 3}, {width / 2, height + 100}};
    for (const auto& at : off)
      EXPECT_EQ(PressAt(at.X, at.Y, dpi), Landing{}) << "press at " << at.X << "," << at.Y;
    // The pixels just inside each edge are on it.
    EXPECT_NE(PressAt(width - 1, 0, dpi), Landing{});
    EXPECT_NE(PressAt(0, height - 1, dpi), Landing{});
  }
}

}  // namespace
}  // namespace porune::testing
