// The window at other screen densities. HighDpiTest runs where its registration has set the
// prefix's density (PORUNE_TEST_DPI names it) and checks the window's parts, presses and dialogs
// there, and runs the shared table of scaled_board_cases.h (the board and frame strips drawn from
// the art for the density). The rest runs at 96 dpi: the window told that it moved to a screen
// of another density, as Wine never tells it, remakes itself for it.
#include <cstdlib>
#include <string>
#include <vector>

#include "board_drawing.h"
#include "board_pictures.h"
#include "dpi.h"
#include "form_fixture.h"
#include "known_board.h"
#include "scaled_art.h"
#include "scaled_board_cases.h"

namespace porune::testing {
namespace {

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

  int dpi = 0;
  CellPlaces places;
};

// The shared table of cases at this density.
class HighDpiCasesTest : public EditionCases<HighDpiTest, ScaledEdition> {
 protected:
  int Dpi() override { return dpi; }
  Pixels Decoded(Drawings which) override {
    const ArtNames own = ArtNamesForDpi(dpi),
                   smaller = ArtNamesForDpi(SmallerScale(dpi) * kBaseDpi);
    const wchar_t* names[] = {own[0], smaller[0], own[1], own[2]};
    return LoadPngResource(names[static_cast<int>(which)]);
  }
  // The pictures the tick presented to the board and frame controls.
  ScaledView Capture() override {
    const auto read = [](const ImageControl& control) {
      const Picture& picture = *control.GetPicture();
      return ReadRgb32(picture.Width(), picture.Height(),
                       [&picture](int x, int y) { return picture.Pixel(x, y); });
    };
    const RECT client = ClientOf(form->Handle());
    ScaledView view{client.right, client.bottom, read(*form->View), {}};
    const ImageControl* const frames[] = {form->Image1.get(), form->Image2.get(),
                                          form->Image3.get(), form->Image4.get()};
    for (int n = 0; n < 4; ++n)
      view.frames[n] = read(*frames[n]);
    return view;
  }
  Rgb32 DrawnWhole(const TCell (&board)[kColumns][kRows]) override {
    Picture whole(ScaleForDpi(kBoardWidth, dpi), ScaleForDpi(kBoardHeight, dpi));
    DrawWhole(board, *form->HaiPic, places, whole);
    return ReadRgb32(whole.Width(), whole.Height(),
                     [&whole](int x, int y) { return whole.Pixel(x, y); });
  }
};

TEST_P(HighDpiCasesTest, Shows) {
  GetParam().run(*this);
}
INSTANTIATE_TEST_SUITE_P(Cases, HighDpiCasesTest, ::testing::ValuesIn(ScaledBoardCases()),
                         CaseName<ScaledEdition>);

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
