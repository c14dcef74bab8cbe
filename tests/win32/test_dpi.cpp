// The window at other screen densities. HighDpiTest runs where its registration has set the
// prefix's density (PORUNE_TEST_DPI names it) and checks the window, its board, frame strips,
// presses and dialogs there: at a drawn scale's density (192, 288, 384) every pixel is the art
// drawn at that scale, at other densities each cell is close to the next larger drawing shrunk
// smoothly, and as sharp, and the next smaller drawing enlarged fails those measures. The rest runs
// at 96 dpi: the window told that it moved to a screen of another density, as Wine never tells it,
// remakes itself for it.
#include <cstdlib>
#include <string>
#include <vector>

#include "board_drawing.h"
#include "dpi.h"
#include "form_fixture.h"
#include "known_board.h"
#include "picture_measures.h"
#include "scaled_art.h"
#include "smooth_scale.h"

namespace porune::testing {
namespace {

// A picture of 0xRRGGBB pixels, as the measures read it.
struct Rgb32 {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
  std::uint32_t operator()(int x, int y) const {
    return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(x)];
  }
};

std::uint32_t OverGreen(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    const std::uint32_t c = (argb >> shift) & 0xFF, g = (kGreen >> shift) & 0xFF;
    out |= ((c * a + g * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

// Picture `n` of `count` in `strip`, scaled smoothly to `width` x `height` (or as it is at that
// size already) and drawn over the green with its alpha.
Rgb32 SmoothOnGreen(const Pixels& strip, int count, int n, int width, int height) {
  const int from = strip.width / count;
  std::vector<std::uint32_t> argb =
      ScaleSmooth(strip.argb.data() + static_cast<std::ptrdiff_t>(n) * from, from, strip.height,
                  strip.width, width, height);
  Rgb32 picture{width, height, {}};
  for (std::uint32_t p : argb)
    picture.rgb.push_back(OverGreen(p));
  return picture;
}

// Picture `n` of `count` in `strip` enlarged by repeating pixels to `width` x `height`, through
// its mask over the green.
Rgb32 BlockyOnGreen(const Pixels& strip, int count, int n, int width, int height) {
  const int from = strip.width / count;
  Rgb32 picture{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = strip.At(n * from + x * from / width, y * strip.height / height);
      picture.rgb.push_back((p >> 24) >= 128 ? (p & 0xFFFFFFu) : kGreen);
    }
  }
  return picture;
}

int AskedDpi() {
  const char* asked = std::getenv("PORUNE_TEST_DPI");
  return asked != nullptr ? std::atoi(asked) : 0;
}

RECT ClientOf(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

RECT PlaceIn(HWND child, HWND parent) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The outer rectangle Windows suggests with WM_DPICHANGED: where the window is, with the client
// area `width` x `height` inside the frame. Wine keeps the frame at the system's density.
RECT Suggested(HWND hwnd, int width, int height) {
  RECT outer, client;
  GetWindowRect(hwnd, &outer);
  GetClientRect(hwnd, &client);
  return RECT{outer.left, outer.top, outer.right - client.right + width,
              outer.bottom - client.bottom + height};
}

LONG FontHeight(HWND control) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font.lfHeight;
}

// What a dialog's parts must measure at `dpi`: its client area, one button's place and the
// height of two faces.
void ExpectDialogsFor(int dpi) {
  using namespace dialog_layout;
  const auto s = [dpi](int logical) { return ScaleForDpi(logical, dpi); };
  SCOPED_TRACE(::testing::Message() << dpi << " dpi");
  RECT client = ClientOf(HintDlg->Handle());
  EXPECT_EQ(client.right, s(kHintWidth));
  EXPECT_EQ(client.bottom, s(kHintHeight));
  client = ClientOf(OverDlg->Handle());
  EXPECT_EQ(client.right, s(kOverWidth));
  EXPECT_EQ(client.bottom, s(kOverHeight));
  const RECT button = PlaceIn(OverDlg->Button2, OverDlg->Handle());
  EXPECT_EQ(button.left, s(kQuitButton.left));
  EXPECT_EQ(button.top, s(kQuitButton.top));
  EXPECT_EQ(button.right, s(kQuitButton.left + kQuitButton.width));
  EXPECT_EQ(button.bottom, s(kQuitButton.top + kQuitButton.height));
  EXPECT_EQ(FontHeight(HintDlg->Button1), -s(kHintFontPx));
  EXPECT_EQ(FontHeight(OverDlg->Label1), -s(kNoMovesFontPx));
}

class HighDpiTest : public FormTest {
 protected:
  void SetUp() override {
    dpi = AskedDpi();
    if (dpi == 0) GTEST_SKIP() << "runs where its registration sets the density";
    FormTest::SetUp();
    ASSERT_EQ(form->Dpi(), dpi) << "the window does not run at the density asked for";
    places = CellPlaces::ForDpi(dpi);
  }

  // The board's picture as the tick presented it.
  Rgb32 Board() const {
    const Picture& shown = *form->View->GetPicture();
    Rgb32 picture{shown.Width(), shown.Height(), {}};
    for (int y = 0; y < shown.Height(); ++y) {
      for (int x = 0; x < shown.Width(); ++x)
        picture.rgb.push_back(shown.Pixel(x, y));
    }
    return picture;
  }

  // Device pixel rows of cell (x, y) that no later row covers.
  int VisibleRows(int x, int y) const {
    const bool covered = y + 1 < kRows && form->Board[x][y + 1].State != tsEmpty;
    return covered ? places.top[y + 1] - places.top[y] : places.tileHeight;
  }

  // The scale of the drawing the art is made from, and whether the density is that scale's.
  int Scale() const { return ArtScaleForDpi(dpi, kDesktopLargestScale); }
  bool Exact() const { return Scale() * kBaseDpi == dpi; }

  int dpi = 0;
  CellPlaces places;
};

TEST_F(HighDpiTest, WindowPartsAndDialogsAreSizedForTheDensity) {
  struct Known {
    int dpi, width, height;
  };
  for (const Known& known : {Known{192, 1424, 880}, Known{144, 1068, 660}}) {
    if (known.dpi != dpi) continue;
    const RECT client = ClientOf(form->Handle());
    EXPECT_EQ(client.right, known.width);
    EXPECT_EQ(client.bottom, known.height);
  }
  const auto s = [this](int logical) { return ScaleForDpi(logical, dpi); };
  const RECT board = PlaceIn(form->View->Handle(), form->Handle());
  EXPECT_EQ(board.left, s(32));
  EXPECT_EQ(board.top, s(32));
  EXPECT_EQ(board.right, s(680));
  EXPECT_EQ(board.bottom, s(408));
  const RECT right = PlaceIn(form->Image4->Handle(), form->Handle());
  EXPECT_EQ(right.left, s(680));
  EXPECT_EQ(right.right, s(712));
  Tick();
  EXPECT_EQ(form->View->GetPicture()->Width(), s(648));
  EXPECT_EQ(form->View->GetPicture()->Height(), s(376));
  EXPECT_EQ(form->Image1->GetPicture()->Width(), s(712));
  EXPECT_EQ(form->Image2->GetPicture()->Height(), s(376));
  ExpectDialogsFor(dpi);
}

TEST_F(HighDpiTest, BoardIsDrawnFromTheArtForTheDensity) {
  SetBoard(*form, kKnownBoard);
  form->Board[9][4].State = tsEmpty;
  Select(*form, kKnownSelX, kKnownSelY);
  Tick();
  const Rgb32 shown = Board();
  const Pixels tiles = LoadPngResource(ArtNamesForDpi(dpi)[0]);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      if (form->Board[x][y].State == tsEmpty) continue;
      SCOPED_TRACE(::testing::Message() << "cell " << x << "," << y);
      const std::uint32_t invert = x == kKnownSelX && y == kKnownSelY ? 0xFFFFFFu : 0;
      const int kind = form->Board[x][y].Kind;
      const Area cell{places.left[x], places.top[y], places.tileWidth, VisibleRows(x, y)};
      if (Exact()) {
        std::string first;
        for (int row = 0; row < cell.height && first.empty(); ++row) {
          for (int col = 0; col < cell.width && first.empty(); ++col) {
            const std::uint32_t p = tiles.At(kind * 36 * Scale() + col, row);
            const std::uint32_t expected = ((p >> 24) >= 128 ? (p & 0xFFFFFFu) : kGreen) ^ invert;
            if (shown(cell.left + col, cell.top + row) != expected)
              first = std::to_string(col) + "," + std::to_string(row);
          }
        }
        EXPECT_EQ(first, "") << "first differing pixel";
      } else {
        Rgb32 expected = SmoothOnGreen(tiles, kPictureCount, kind, cell.width, places.tileHeight);
        for (std::uint32_t& p : expected.rgb)
          p ^= invert;
        // The last pixel row of a picture is where its one-bit mask meets the green; leave it out.
        Area inner = cell;
        inner.height -= 1;
        EXPECT_LT(MeanDifference(shown, inner, expected), kMaxMeanDifference);
        const double sharpness =
            EdgeEnergy(shown, inner) / EdgeEnergy(expected, Area{0, 0, inner.width, inner.height});
        EXPECT_GT(sharpness, kMinSharpness);
        EXPECT_LT(sharpness, kMaxSharpness);
      }
    }
  }
  // The selection: its whole rectangle inverted, down to the green under its last row, which
  // shows inverted; the green below is the board's again.
  const int middle = places.left[kKnownSelX] + places.tileWidth / 2;
  const int last = places.top[kKnownSelY] + places.tileHeight - 1;
  EXPECT_EQ(shown(middle, last), kGreen ^ 0xFFFFFFu);
  EXPECT_EQ(shown(middle, last + 1), kGreen) << "the inversion ends with the tile";
}

// The measures above tell a cell drawn from the next smaller drawing apart (the 1x below 2x, the
// 2x above it, and so on): blown up by repeating pixels, or enlarged smoothly, it is not the art
// at this density.
TEST_F(HighDpiTest, MeasuresRejectTheSmallerArtBlownUp) {
  const Pixels tiles = LoadPngResource(ArtNamesForDpi(dpi)[0]);
  const int smaller = Scale() - 1;  // the drawn scales up to 4 follow one another
  const Pixels oneX = LoadPngResource(ArtNamesForDpi(smaller * kBaseDpi)[0]);
  const int width = places.tileWidth, height = places.tileHeight;
  const Area inner{0, 0, width, height - 1};
  int rejected = 0, tried = 0;
  for (int kind = 0; kind < kTileKinds; ++kind) {
    if (kind == 31) continue;  // a plain face looks the same at any scale
    const Rgb32 reference = SmoothOnGreen(tiles, kPictureCount, kind, width, height);
    for (const Rgb32& blown : {BlockyOnGreen(oneX, kPictureCount, kind, width, height),
                               SmoothOnGreen(oneX, kPictureCount, kind, width, height)}) {
      const double sharpness = EdgeEnergy(blown, inner) / EdgeEnergy(reference, inner);
      // At a drawn scale's density the board must be that drawing exactly, as checked above.
      const double difference = MeanDifference(blown, inner, reference);
      const bool passes = Exact() ? difference == 0 : CloseAndAsSharp(difference, sharpness);
      rejected += !passes;
      ++tried;
    }
  }
  EXPECT_EQ(rejected, tried);
}

TEST_F(HighDpiTest, FrameStripsAreTheArtForTheDensity) {
  Tick();
  const struct {
    const char* name;
    const wchar_t* art;
    ImageControl* control;
    int width, height;
  } strips[] = {{"Image1", ArtNamesForDpi(dpi)[1], form->Image1.get(), 712, 32},
                {"Image2", ArtNamesForDpi(dpi)[2], form->Image2.get(), 32, 376},
                {"Image3", ArtNamesForDpi(dpi)[1], form->Image3.get(), 712, 32},
                {"Image4", ArtNamesForDpi(dpi)[2], form->Image4.get(), 32, 376}};
  for (const auto& strip : strips) {
    SCOPED_TRACE(strip.name);
    const Picture& shown = *strip.control->GetPicture();
    const Area all{0, 0, ScaleForDpi(strip.width, dpi), ScaleForDpi(strip.height, dpi)};
    ASSERT_EQ(shown.Width(), all.width);
    ASSERT_EQ(shown.Height(), all.height);
    const auto pixel = [&shown](int x, int y) { return shown.Pixel(x, y); };
    const Pixels art = LoadPngResource(strip.art);
    if (Exact()) {
      const auto expected = [&art](int x, int y) { return art.At(x, y) & 0xFFFFFFu; };
      EXPECT_EQ(MeanDifference(pixel, all, expected), 0);
    } else {
      EXPECT_LT(MeanDifference(pixel, all, SmoothOnGreen(art, 1, 0, all.width, all.height)),
                kMaxMeanDifference);
    }
  }
}

// Presses arrive in device pixels: every corner of a cell's visible picture selects that cell.
TEST_F(HighDpiTest, PressesLandOnTheCellUnderThePointer) {
  SetBoard(*form, kFullBoard);
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const int right = places.left[x] + places.tileWidth - 1;
      const int bottom =
          (y + 1 < kRows ? places.top[y + 1] : places.top[y] + places.tileHeight) - 1;
      for (const POINT at : {POINT{places.left[x], places.top[y]}, POINT{right, bottom}}) {
        form->HasSelection = false;
        form->Board[x][y].State = tsPresent;
        form->ViewMouseDown(MouseButton::Left, 0, at.x, at.y);
        EXPECT_TRUE(form->HasSelection && form->SelX == x && form->SelY == y)
            << "press at " << at.x << "," << at.y << " for cell " << x << "," << y;
        if (form->HasSelection) form->Board[form->SelX][form->SelY].State = tsPresent;
      }
    }
  }
  // And through the window's own messages.
  form->HasSelection = false;
  const int X = places.left[5] + 1, Y = places.top[3] + 1;
  PostMessageW(form->View->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X, Y));
  PostMessageW(form->View->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(X, Y));
  PumpUntil([&] { return form->HasSelection; });  // the press selects
  EXPECT_EQ(form->SelX, 5);
  EXPECT_EQ(form->SelY, 3);
}

// The press mapping at densities whose cell edges round either way: every device pixel of a
// cell's place maps back into that cell.
TEST(DpiMapping, EveryDevicePixelOfACellMapsToIt) {
  for (const int dpi : {72, 96, 110, 120, 144, 168, 192, 216, 288}) {
    const CellPlaces places = CellPlaces::ForDpi(dpi);
    const int width = ScaleForDpi(kBoardWidth, dpi), height = ScaleForDpi(kBoardHeight, dpi);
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

// Wine gives every monitor one density and never sends WM_DPICHANGED, so the message is sent
// here as Windows sends it when the window moves to a screen of another density.
TEST_F(FormTest, MovingToAScreenOfAnotherDensityRemakesTheWindowForIt) {
  SetBoard(*form, kKnownBoard);
  const Pixels oneX = LoadPngResource(L"HAIPIC");
  const Pixels twoX = LoadPngResource(L"HAIPIC2X");
  for (const int dpi : {192, 96}) {
    SCOPED_TRACE(::testing::Message() << dpi << " dpi");
    RECT suggested = Suggested(form->Handle(), ScaleForDpi(712, dpi), ScaleForDpi(440, dpi));
    SendMessageW(form->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(form->Dpi(), dpi);
    const RECT client = ClientOf(form->Handle());
    EXPECT_EQ(client.right, ScaleForDpi(712, dpi));
    EXPECT_EQ(client.bottom, ScaleForDpi(440, dpi));
    Tick();
    const Picture& shown = *form->View->GetPicture();
    ASSERT_EQ(shown.Width(), ScaleForDpi(648, dpi));
    ASSERT_EQ(shown.Height(), ScaleForDpi(376, dpi));
    // Cell (0, 0), down to where row 1 begins, is the art for the density, pixel for pixel.
    const Pixels& art = dpi == 96 ? oneX : twoX;
    const int w = ScaleForDpi(kCellWidth, dpi), kind = form->Board[0][0].Kind;
    int differing = 0;
    for (int row = 0; row < ScaleForDpi(kCellPitch, dpi); ++row) {
      for (int col = 0; col < w; ++col) {
        const std::uint32_t p = art.At(kind * w + col, row);
        differing += shown.Pixel(col, row) != ((p >> 24) >= 128 ? (p & 0xFFFFFFu) : kGreen);
      }
    }
    EXPECT_EQ(differing, 0);
    // The lowest, rightmost device pixel is cell (17, 7).
    form->HasSelection = false;
    form->ViewMouseDown(MouseButton::Left, 0, shown.Width() - 1, shown.Height() - 1);
    EXPECT_TRUE(form->HasSelection && form->SelX == 17 && form->SelY == 7);
    form->ClickCell(17, 7);  // deselect

    // The dialogs follow their own screen's density the same way.
    for (ModalDialog* dialog :
         {static_cast<ModalDialog*>(HintDlg), static_cast<ModalDialog*>(OverDlg)}) {
      const bool isHint = dialog == HintDlg;
      RECT place = Suggested(
          dialog->Handle(),
          ScaleForDpi(isHint ? dialog_layout::kHintWidth : dialog_layout::kOverWidth, dpi),
          ScaleForDpi(isHint ? dialog_layout::kHintHeight : dialog_layout::kOverHeight, dpi));
      SendMessageW(dialog->Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                   reinterpret_cast<LPARAM>(&place));
    }
    ExpectDialogsFor(dpi);
  }
}

}  // namespace
}  // namespace porune::testing
