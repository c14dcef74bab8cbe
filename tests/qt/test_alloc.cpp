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

TEST_F(FormTest, DrawingAnAnimatedBoardAllocatesNothing) {
  QImage back = MakeBoardPicture();
  QPainter painter(&back);
  form->Board[3][3].State = tsSelected;
  form->Board[0][0] = TCell{42, tsVanishing};
  form->Board[9][5] = TCell{43, tsVanishing};
  std::size_t count = 0;
  {
    AllocationCounter counter;
    for (int i = 0; i < 4; ++i)
      DrawBoard(back, painter, form->HaiPic, form->Board);
    count = counter.Count();
  }
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(form->Board[0][0].State, tsEmpty);
}

}  // namespace
}  // namespace porune::testing
