// The client area takes the largest size that fits its room, at a density that never lets it
// overflow; a phone's room, and only a phone's, is one that may turn.
#include <gtest/gtest.h>

#include "room.h"

namespace porune::room {
namespace {

TEST(Room, TheClientAreaTakesTheLargestSizeThatFits) {
  struct Case {
    double ratio, width, height;
    int dpi;
  };
  const Case cases[] = {
      {1, 712, 440, 96},             // exactly its size: today's pixels
      {2, 712, 440, 192},            // the same at ratio 2
      {1, 1920, 1080, 235},          // grown: 1080 / 440 = 2.45
      {2, 1366, 1024, 368},          // a large tablet: 1366 / 712 = 1.92 a side
      {2.625, 412, 823, 145},        // an upright phone: 412 / 712 of its width
      {1, 712, 439, 95},             // one pixel short: rounded down, never over
      {1, 10, 10, 24},               // squeezed: still a quarter of its size
      {0.25, 10, 10, kSmallestDpi},  // zoomed far out as well
      {8, 8000, 8000, kLargestDpi},  // no canvas wider than every browser allows
      {1, 0, 0, 96},                 // a room not measured yet
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.ratio << " @ " << c.width << " x " << c.height);
    EXPECT_EQ(DpiForRoom(c.ratio, c.width, c.height), c.dpi);
    // The client area at that density fits the room (or is the smallest one drawn).
    if (c.width > 0 && ScaleForRoom(c.width, c.height) > kSmallestScale) {
      EXPECT_LE(ScaleForDpi(kClientWidth, c.dpi) / c.ratio, c.width + 1);
      EXPECT_LE(ScaleForDpi(kClientHeight, c.dpi) / c.ratio, c.height + 1);
    }
  }
  EXPECT_LE(ScaleForDpi(kClientWidth, kLargestDpi), kLargestCanvas);
}

TEST(Room, OnlyARoomTooSmallForTheBoardMayTurn) {
  EXPECT_EQ(TurnedDpi(2.625, 412, 823), DpiForRoom(2.625, 823, 412));
  EXPECT_EQ(TurnedDpi(2.625, 823, 412), DpiForRoom(2.625, 412, 823));
  EXPECT_EQ(TurnedDpi(2, 1024, 768), 0);  // a tablet shows the board whole either way
  EXPECT_EQ(TurnedDpi(2, 500, 500), 0);   // a square turns into itself
  EXPECT_EQ(TurnedDpi(1, 0, 0), 0);
  EXPECT_TRUE(WorthTurning(412, 823));
  EXPECT_FALSE(WorthTurning(823, 412));
  EXPECT_FALSE(WorthTurning(600, 700));  // upright, but the board shrinks little
}

}  // namespace
}  // namespace porune::room
