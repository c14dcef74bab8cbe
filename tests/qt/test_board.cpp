// The shared table of board pixel cases, run against the Qt window: the board control's picture
// and the renderer's hidden buffer, read as the table reads pixels.
#include "board_pixel_cases.h"
#include "form_fixture.h"
#include "qt_pictures.h"

namespace porune::testing {
namespace {

// Where two pictures first differ, as "x,y", or "" when they are the same.
std::string FirstDifference(const QImage& shown, const QImage& expected) {
  if (shown.size() != expected.size()) return "sizes differ";
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) != expected.pixel(x, y))
        return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

class QtBoardTest : public EditionCases<FormTest, EditionBoard> {
 protected:
  bool Shows() override { return !Shown().isNull(); }
  int ShownWidth() override { return Shown().width(); }
  int ShownHeight() override { return Shown().height(); }
  std::uint32_t Shown(int x, int y) override { return Shown().pixel(x, y) & 0xFFFFFFu; }
  std::uint32_t OnGreen(std::int32_t kind, int col, int row) override {
    if (onGreenKind_ != kind) {
      onGreen_ = FormTest::OnGreen(kind);
      onGreenKind_ = kind;
    }
    return onGreen_.pixel(col, row) & 0xFFFFFFu;
  }

  // The offscreen platform's window shows Back's picture itself: the tick presents nothing else.
  void Show() override {}
  bool HasBack() override { return !form->Back->Picture().isNull(); }
  std::uint32_t BackPixel(int x, int y) override {
    return form->Back->Picture().pixel(x, y) & 0xFFFFFFu;
  }
  void SetBackPixel(int x, int y, std::uint32_t rgb) override {
    form->Back->Picture().setPixel(x, y, 0xFF000000u | rgb);
  }
  void TickOnScreen() override { FormTest::Tick(); }
  std::string ScreenUnlikeWholeDrawing(const TCell (&board)[kColumns][kRows]) override {
    return FirstDifference(Shown(), WholeDrawing(board, form->HaiPic, BoardGeometry()));
  }

 private:
  using FormTest::Shown;
  QImage onGreen_;
  std::int32_t onGreenKind_ = -1;
};

TEST_P(QtBoardTest, Shows) {
  GetParam().run(*this);
}
INSTANTIATE_TEST_SUITE_P(Cases, QtBoardTest, ::testing::ValuesIn(BoardPixelCases()),
                         CaseName<EditionBoard>);

}  // namespace
}  // namespace porune::testing
