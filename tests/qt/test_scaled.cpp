// The window on a scaled display (QT_SCALE_FACTOR, set by the test's registration): what reaches
// the screen is the art made for that scale, cell by cell, with the inverted selection and the
// frame strips, and presses still land on the cell under the pointer. At a drawn scale (2, 3, 4)
// every pixel is the art drawn at that scale exactly; at other scales each cell is close to the
// next larger drawing shrunk smoothly to the cell's device size, and as sharp as it; the next
// smaller drawing enlarged fails those measures. On the xcb platform (under Xvfb) the picture is a
// screenshot taken from the X server; on the offscreen platform it is the window's own rendering.
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <cmath>

#include "art.h"
#include "form_fixture.h"
#include "known_board.h"
#include "picture_measures.h"
#include "qt_pictures.h"
#include "scaled_art.h"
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

// `picture` at `size`: as it is when the size matches, otherwise scaled smoothly.
QImage At(const QImage& picture, QSize size) {
  if (picture.size() == size) return picture;
  return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

Area AreaOf(QRect rect) {
  return Area{rect.left(), rect.top(), rect.width(), rect.height()};
}

double EdgeEnergy(const QImage& image, QRect rect) {
  return testing::EdgeEnergy(Read(image), AreaOf(rect));
}

double MeanDifference(const QImage& shown, QRect rect, const QImage& expected) {
  return testing::MeanDifference(Read(shown), AreaOf(rect), Read(expected));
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
    tile = QSize(std::lround(36 * ratio), std::lround(54 * ratio));
    scale = ArtScaleForRatio(ratio);
    exact = scale == ratio;
    tiles = Committed(Name("haipic", scale));
  }

  static QString Name(const char* stem, int drawnScale) {
    return QString::fromStdString(ArtFileName(stem, drawnScale));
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

  // Where cell (x, y)'s picture lies on the window, in device pixels: `rows` pixel rows of it.
  QRect Cell(int x, int y, int rows) const {
    return QRect(std::lround((32 + 36 * x) * ratio), std::lround((32 + 46 * y) * ratio),
                 tile.width(), rows);
  }

  // The picture cell (x, y) must show: the drawn art of its kind at the cell's device size, over
  // the green, inverted when selected.
  QImage Expected(int x, int y) const {
    QImage picture =
        OnBoardGreen(At(Piece(tiles, QSize(36, 54) * scale, form->Board[x][y].Kind), tile));
    if (x == kKnownSelX && y == kKnownSelY) picture.invertPixels();
    return picture;
  }

  // Rows of cell (x, y) that no later row covers.
  int VisibleRows(int x, int y) const {
    const bool covered = y + 1 < kRows && form->Board[x][y + 1].State != tsEmpty;
    return covered ? std::lround((32 + 46 * (y + 1)) * ratio) - Cell(x, y, 0).top() : tile.height();
  }

  qreal ratio = 1;
  int scale = 2;       // of the drawing the art is made from
  bool exact = false;  // the ratio is that scale
  QSize tile;
  QImage tiles;
};

TEST_F(ScaledTest, BoardIsDrawnFromTheArtForTheScale) {
  SetBoard(*form, kKnownBoard);
  form->Board[9][4].State = tsEmpty;
  Select(*form, kKnownSelX, kKnownSelY);
  Tick();
  const QImage screen = Screen();
  ASSERT_EQ(screen.size(), QSize(std::lround(712 * ratio), std::lround(440 * ratio)));
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      if (form->Board[x][y].State == tsEmpty) continue;
      SCOPED_TRACE(::testing::Message() << "cell " << x << "," << y);
      const QRect rect = Cell(x, y, VisibleRows(x, y));
      const QImage expected = Expected(x, y);
      if (exact) {
        EXPECT_EQ(FirstDifference(screen, rect, expected), "") << "first differing pixel";
      } else {
        // The last pixel row of a picture is where its one-bit mask meets the green; leave it out.
        const QRect inner = rect.adjusted(0, 0, 0, -1);
        EXPECT_LT(MeanDifference(screen, inner, expected), kMaxMeanDifference);
        const double sharpness =
            EdgeEnergy(screen, inner) / EdgeEnergy(expected, inner.translated(-inner.topLeft()));
        EXPECT_GT(sharpness, kMinSharpness);
        EXPECT_LT(sharpness, kMaxSharpness);
      }
    }
  }
  // The selection: its whole rectangle inverted, down to the green under its last row, which
  // shows inverted as red 255, green 175, blue 255.
  const QRect selected = Cell(kKnownSelX, kKnownSelY, tile.height());
  EXPECT_EQ(screen.pixel(selected.center().x(), selected.bottom()), qRgb(255, 175, 255));
  EXPECT_EQ(screen.pixel(selected.center().x(), selected.bottom() + 1), qRgb(0, 80, 0))
      << "the inversion ends with the tile";
}

// The same measures tell a cell drawn from the next smaller drawing apart (the 1x below 2x, the
// 2x above it): blown up by pixel repetition, or enlarged smoothly, it is not the art.
TEST_F(ScaledTest, MeasuresRejectTheSmallerArtBlownUp) {
  const int smaller = scale - 1;  // the drawn scales up to 4 follow one another
  const QImage smallArt = Committed(Name("haipic", smaller));
  int rejected = 0, tried = 0;
  for (int kind = 0; kind < 42; ++kind) {
    if (kind == 31) continue;  // a plain face looks the same at any scale
    const QImage reference = OnBoardGreen(At(Piece(tiles, QSize(36, 54) * scale, kind), tile));
    const QImage small = Piece(smallArt, QSize(36, 54) * smaller, kind);
    for (Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
      const QImage blown = OnBoardGreen(small.scaled(tile, Qt::IgnoreAspectRatio, mode));
      const QRect inner(0, 0, tile.width(), tile.height() - 1);
      const double sharpness = EdgeEnergy(blown, inner) / EdgeEnergy(reference, inner);
      const bool passes = exact
                              ? FirstDifference(blown, inner, reference).empty()
                              : CloseAndAsSharp(MeanDifference(blown, inner, reference), sharpness);
      rejected += !passes;
      ++tried;
    }
  }
  EXPECT_EQ(rejected, tried);
}

TEST_F(ScaledTest, FrameStripsAreTheArtForTheScale) {
  Tick();
  const QImage screen = Screen();
  const QImage h = OnBoardGreen(At(Committed(Name("frame_h", scale)),
                                   QSize(std::lround(712 * ratio), std::lround(32 * ratio))));
  const QImage v = OnBoardGreen(At(Committed(Name("frame_v", scale)),
                                   QSize(std::lround(32 * ratio), std::lround(376 * ratio))));
  const QRect strips[] = {
      QRect(QPoint(0, 0), h.size()), QRect(QPoint(0, std::lround(408 * ratio)), h.size()),
      QRect(QPoint(0, std::lround(32 * ratio)), v.size()),
      QRect(QPoint(std::lround(680 * ratio), std::lround(32 * ratio)), v.size())};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QImage& expected = i < 2 ? h : v;
    if (exact) {
      EXPECT_EQ(FirstDifference(screen, strips[i], expected), "");
    } else {
      EXPECT_LT(MeanDifference(screen, strips[i], expected), kMaxMeanDifference);
    }
  }
}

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
  form->Timer1->start();  // the fixture holds it; this test runs the real one
  ASSERT_TRUE(WaitUntil([&] { return !form->Timer1->isActive() && Shown().width() == 648; }))
      << "the tick never rested over the board drawn at ratio 1";
  form->windowHandle()->setScreen(screens[1]);
  form->move(screens[1]->geometry().topLeft() + QPoint(40, 40));
  ASSERT_TRUE(WaitUntil([&] { return Shown().width() == 2 * 648 && !form->Timer1->isActive(); }))
      << "the board was never drawn anew for the screen at ratio 2";
  EXPECT_EQ(Shown().devicePixelRatio(), 2);
}

}  // namespace
}  // namespace porune::testing
