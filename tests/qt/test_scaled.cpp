// The window on a scaled display (QT_SCALE_FACTOR, set by the test's registration): what reaches
// the screen is the art made for that scale (the shared table of scaled_board_cases.h), ticks of
// a still board allocate nothing, and presses still land on the cell under the pointer. On the
// xcb platform (under Xvfb) the picture is a screenshot taken from the X server; on the offscreen
// platform it is the window's own rendering. The window moved between screens of two ratios
// draws with each screen's art.
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "form_fixture.h"
#include "known_board.h"
#include "qt_pictures.h"
#include "scaled_board_cases.h"
#ifdef PORUNE_COUNT_ALLOCATIONS
#include "alloc_count.h"
#endif

namespace porune::testing {
namespace {

const QString kAssets = QStringLiteral(PORUNE_SOURCE_DIR "/assets/");

QImage Committed(const QString& name) {
  QImage image(kAssets + name);
  EXPECT_FALSE(image.isNull()) << name.toStdString();
  image.setDevicePixelRatio(1);  // "@2x" in a name sets 2; the tests address pixels
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Picture n of a strip of pictures `size` wide, cut out on its own.
QImage Piece(const QImage& strip, QSize size, int n) {
  return strip.copy(n * size.width(), 0, size.width(), size.height());
}

// The first pixel of `rect` of `shown` that differs from `expected`, as "x,y", or "" when none.
std::string FirstDifference(const QImage& shown, QRect rect, const QImage& expected) {
  for (int y = 0; y < rect.height(); ++y) {
    for (int x = 0; x < rect.width(); ++x) {
      if (shown.pixel(rect.left() + x, rect.top() + y) != expected.pixel(x, y))
        return std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

class ScaledTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ratio = form->devicePixelRatioF();
    const double asked = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
    ASSERT_GT(asked, 1) << "run with QT_SCALE_FACTOR above 1";
    ASSERT_DOUBLE_EQ(ratio, asked) << "the window does not run at the scale asked for";
  }

  // What the screen shows of the window's client area, in device pixels.
  QImage Screen() {
    // Painted and handed to the window system now; the server takes the drawing before the grab,
    // which asks it on the same connection.
    form->repaint();
    QPixmap shot = QGuiApplication::platformName() == QLatin1String("xcb")
                       ? form->screen()->grabWindow(form->winId())
                       : form->grab();
    QImage image = shot.toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    if (qEnvironmentVariableIsSet("PORUNE_SCREENSHOT"))
      image.save(qEnvironmentVariable("PORUNE_SCREENSHOT"));
    return image;
  }

  qreal ratio = 1;
};

// The shared table of cases at this scale.
class ScaledCasesTest : public EditionCases<ScaledTest, ScaledEdition> {
 protected:
  int Dpi() override { return static_cast<int>(std::lround(kBaseDpi * ratio)); }
  Pixels Decoded(Drawings which) override {
    const int dpi = Dpi(),
              scale = which == Drawings::kTilesSmaller ? SmallerScale(dpi) : DrawnScale(dpi);
    const char* stems[] = {"haipic", "haipic", "frame_h", "frame_v"};
    const QImage image =
        Committed(QString::fromStdString(ArtFileName(stems[static_cast<int>(which)], scale)))
            .convertToFormat(QImage::Format_ARGB32);
    Pixels pixels{image.width(), image.height(), {}};
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x)
        pixels.argb.push_back(image.pixel(x, y));
    }
    return pixels;
  }
  // The screen's pixels of each control, at its place in the window.
  ScaledView Capture() override {
    const QImage screen = Screen();
    const auto part = [&screen, this](const QWidget* control) {
      const QRect place(control->geometry().topLeft() * ratio, control->size() * ratio);
      return ReadRgb32(place.width(), place.height(), [&](int x, int y) {
        return static_cast<std::uint32_t>(screen.pixel(place.left() + x, place.top() + y));
      });
    };
    ScaledView view{screen.width(), screen.height(), part(form->View), {}};
    const QWidget* const frames[] = {form->Image1, form->Image2, form->Image3, form->Image4};
    for (int n = 0; n < 4; ++n)
      view.frames[n] = part(frames[n]);
    return view;
  }
  Rgb32 DrawnWhole(const TCell (&board)[kColumns][kRows]) override {
    const QImage whole = WholeDrawing(board, form->HaiPic, BoardGeometry::ForRatio(ratio));
    return ReadRgb32(whole.width(), whole.height(), [&whole](int x, int y) {
      return static_cast<std::uint32_t>(whole.pixel(x, y));
    });
  }
};

TEST_P(ScaledCasesTest, Shows) {
  GetParam().run(*this);
}
INSTANTIATE_TEST_SUITE_P(Cases, ScaledCasesTest, ::testing::ValuesIn(ScaledBoardCases()),
                         CaseName<ScaledEdition>);

#ifdef PORUNE_COUNT_ALLOCATIONS
// A shown window at this scale: ticks that find nothing changed touch no heap, asking the
// window for its ratio included.
TEST_F(ScaledTest, TicksOfAnUnchangedBoardAllocateNothing) {
  SetBoard(*form, kKnownBoard);
  Tick();
  Tick();
  AllocationCounter counter;
  for (int i = 0; i < 10; ++i)
    Tick();
  EXPECT_EQ(counter.Count(), 0u);
}
#endif

// Presses are told in logical pixels and mapped as at scale 1.
TEST_F(ScaledTest, PressesLandOnTheCellUnderThePointer) {
  SetBoard(*form, kKnownBoard);
  const struct {
    QPoint at;
    int x, y;
  } presses[] = {{{0, 0}, 0, 0}, {{36 * 5 + 1, 46 * 3 + 1}, 5, 3}, {{647, 375}, 17, 7}};
  for (const auto& p : presses) {
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, p.at + QPoint(32, 32));
    EXPECT_TRUE(form->HasSelection) << p.x << "," << p.y;
    EXPECT_EQ(QPoint(form->SelX, form->SelY), QPoint(p.x, p.y));
    form->ClickCell(form->SelX, form->SelY);  // deselect
  }
}

// Two screens, at ratios 1 and 2 (QT_SCREEN_SCALE_FACTORS "one=1;two=2"): the window moved from
// one to the other draws its next tick with the art made for the screen it is on now.
TEST_F(FormTest, MovingToAScreenOfAnotherRatioRedrawsWithItsArt) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2);
  SetBoard(*form, kKnownBoard);
  const struct {
    int screen;
    qreal ratio;
    const char* art;
  } steps[] = {{0, 1, "haipic.png"}, {1, 2, "haipic@2x.png"}, {0, 1, "haipic.png"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.art);
    form->show();
    form->windowHandle()->setScreen(screens[step.screen]);
    form->move(screens[step.screen]->geometry().topLeft() + QPoint(40, 40));
    ASSERT_TRUE(WaitUntil([&] {
      return form->windowHandle()->screen() == screens[step.screen] &&
             form->windowHandle()->devicePixelRatio() == step.ratio;
    })) << "the window never reached screen "
        << step.screen;
    ASSERT_EQ(form->devicePixelRatioF(), step.ratio);
    Tick();
    const int s = static_cast<int>(step.ratio);
    EXPECT_EQ(Shown().size(), QSize(648, 376) * s);
    EXPECT_EQ(Shown().devicePixelRatio(), step.ratio);
    EXPECT_EQ(form->Image1->Picture().size(), QSize(712, 32) * s);
    EXPECT_EQ(form->Image2->Picture().size(), QSize(32, 376) * s);
    const QImage expected = OnBoardGreen(
        Piece(Committed(QString::fromLatin1(step.art)), QSize(36, 54) * s, form->Board[0][0].Kind));
    QImage shown = Shown();
    shown.setDevicePixelRatio(1);
    EXPECT_EQ(FirstDifference(shown, QRect(0, 0, 36 * s, 46 * s), expected), "");
  }
}

// The tick rests over a still board, and a move to a screen of another ratio wakes it: the board
// is drawn anew for that screen with no press and no tick of the test's own.
TEST_F(FormTest, MovingToAScreenOfAnotherRatioWakesTheRestingTick) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2);
  form->show();
  form->windowHandle()->setScreen(screens[0]);
  form->Timer1.SetEnabled(true);  // the fixture holds it; this test runs the real one
  ASSERT_TRUE(WaitUntil([&] { return !form->Timer1.Enabled() && Shown().width() == 648; }))
      << "the tick never rested over the board drawn at ratio 1";
  form->windowHandle()->setScreen(screens[1]);
  form->move(screens[1]->geometry().topLeft() + QPoint(40, 40));
  ASSERT_TRUE(WaitUntil([&] { return Shown().width() == 2 * 648 && !form->Timer1.Enabled(); }))
      << "the board was never drawn anew for the screen at ratio 2";
  EXPECT_EQ(Shown().devicePixelRatio(), 2);
}

}  // namespace
}  // namespace porune::testing
