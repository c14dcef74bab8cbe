// Drawing the board allocates nothing: the two pictures are made once and used for the run.
#include <QPainter>

#include "alloc_count.h"
#include "form_fixture.h"

namespace porune::testing {
namespace {

TEST_F(FormTest, TicksAllocateNothingOnceThePicturesExist) {
  form->Board[3][3].State = tsSelected;
  form->HasSelection = true;
  form->SelX = 3;
  form->SelY = 3;
  Tick();  // the first tick makes both pictures
  Tick();
  std::size_t unchanged = 0;
  {
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i)
      Tick();
    unchanged = counter.Count();
  }
  EXPECT_EQ(unchanged, 0u) << "ticks of an unchanged board";
}

// At every device pixel ratio: 1x pictures, 2x pictures, and 2x pictures scaled for 1.5.
TEST_F(FormTest, DrawingAnAnimatedBoardAllocatesNothing) {
  for (qreal ratio : {1.0, 2.0, 1.5}) {
    SCOPED_TRACE(ratio);
    const BoardGeometry geometry = BoardGeometry::ForRatio(ratio);
    const PictureStrip strip = ratio == 1 ? form->HaiPic : PictureStrip::LoadTiles(ratio);
    QImage back(geometry.width, geometry.height, QImage::Format_RGB32);
    QPainter painter(&back);
    form->Board[3][3].State = tsSelected;
    form->Board[0][0] = TCell{42, tsVanishing};
    form->Board[9][5] = TCell{43, tsVanishing};
    std::size_t count = 0;
    {
      AllocationCounter counter;
      for (int i = 0; i < 4; ++i)
        DrawBoard(back, painter, strip, form->Board, geometry);
      count = counter.Count();
    }
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(form->Board[0][0].State, tsEmpty);
  }
}

}  // namespace
}  // namespace porune::testing
