#include "unit1.h"

#include <algorithm>

#include "board_art.h"
#include "board_renderer.h"
#include "desktop.h"
#include "dpi.h"
#include "layout.h"
#include "startup_marks.h"
#include "texts.h"
#include "wide.h"
#include "window_object.h"

namespace porune {

TForm1* Form1 = nullptr;

namespace {

constexpr wchar_t kClassName[] = L"TForm1";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
constexpr UINT_PTR kTimer1Id = 1;

void RegisterOnce() {
  static const bool registered = [] {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(kClassName, DefWindowProcW, LoadIconW(instance, L"MAINICON"),
                        static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON),
                                                      GetSystemMetrics(SM_CYSMICON), 0)));
    return true;
  }();
  (void)registered;
}

// The window's outer rectangle at `dpi`, at the origin.
RECT OuterAt(int dpi) {
  return OuterForClient(RECT{0, 0, ScaleForDpi(kClientWidth, dpi), ScaleForDpi(kClientHeight, dpi)},
                        kStyle, kExStyle, dpi);
}

}  // namespace

TForm1::TForm1() : GameWindow(Timer1), Timer1(kTickMs) {
  Form1 = this;
  // The pictures for the system's density decode while the window is being built; a window that
  // opens on a screen of another density decodes its own later.
  art_.DecodeAhead(WindowDpi(nullptr));
  RegisterOnce();
  hwnd_ = CreateWindowExW(kExStyle, kClassName, L"", kStyle, 0, 0, kClientWidth, kClientHeight,
                          nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  AttachObject(hwnd_, this);
  green_ = CreateSolidBrush(ToColorRef(kBoardGreen));
  PORUNE_STARTUP_MARK("window created");
  try {
    CreateComponents();
  } catch (...) {
    // A sound that cannot be opened ends the building here, before any game is dealt. The
    // half-built window goes quietly: its end must not end the program's message loop, in which
    // the error box is still to be shown.
    DestroyDetached(hwnd_);
    hwnd_ = nullptr;
    if (PopupMenu1 != nullptr) DestroyMenu(PopupMenu1);
    DeleteObject(green_);
    Form1 = nullptr;
    throw;
  }
  // Sized for the density of the screen it opened on, and centred at the first showing.
  const RECT outer = OuterAt(dpi_);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const POINT at = CentredOnWorkArea(width, height);
  SetWindowPos(hwnd_, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  FormCreate();
}

void TForm1::CreateComponents() {
  View = std::make_unique<ImageControl>(hwnd_, kFrame, kFrame, kBoardWidth, kBoardHeight);
  Back = std::make_unique<ImageControl>(hwnd_, kFrame, kFrame, kBoardWidth, kBoardHeight, false);
  Image1 = std::make_unique<ImageControl>(hwnd_, 0, 0, kClientWidth, kFrame);
  Image2 = std::make_unique<ImageControl>(hwnd_, 0, kFrame, kFrame, kBoardHeight);
  Image3 = std::make_unique<ImageControl>(hwnd_, 0, kFrame + kBoardHeight, kClientWidth, kFrame);
  Image4 =
      std::make_unique<ImageControl>(hwnd_, kFrame + kBoardWidth, kFrame, kFrame, kBoardHeight);

  View->OnMouseDown = [this](MouseButton b, unsigned s, int x, int y) {
    ViewMouseDown(b, s, x, y);
  };
  View->OnMouseUp = [this](MouseButton b, unsigned s, int x, int y) { ViewMouseUp(b, s, x, y); };

  sBAD = std::make_unique<SoundPlayer>();
  sOK = std::make_unique<SoundPlayer>();
  PlaysThrough(*sOK, *sBAD);
  PORUNE_STARTUP_MARK("controls created");
  FitToDpi(WindowDpi(hwnd_));  // the tile pictures and the frame strips
  PORUNE_STARTUP_MARK("pictures fitted");
  Timer1.Attach(hwnd_, kTimer1Id);
  PopupMenu1 = CreatePopupMenu();
  AppendMenuW(PopupMenu1, MF_STRING, Giveup, Wide(texts::kGiveup).c_str());
  AppendMenuW(PopupMenu1, MF_STRING, Hint, Wide(texts::kHint).c_str());

  sBAD->Open("bad.wav");
  sOK->Open("ok.wav");
  PORUNE_STARTUP_MARK("sounds opened");
}

void TForm1::FitToDpi(int dpi) {
  if (dpi == dpi_) return;
  auto scaled = [dpi](int logical) { return ScaleForDpi(logical, dpi); };
  const BoardArt::Strips art = art_.Make(dpi);
  HaiPic.reset();
  HaiPic.emplace(art.tiles, scaled(kCellWidth), scaled(kTileHeight));

  const int frame = scaled(kFrame), right = scaled(kFrame + kBoardWidth),
            bottom = scaled(kFrame + kBoardHeight);
  const int width = scaled(kClientWidth), height = scaled(kClientHeight);
  View->SetBounds(frame, frame, right - frame, bottom - frame);
  Back->SetBounds(frame, frame, right - frame, bottom - frame);
  Image1->SetBounds(0, 0, width, frame);
  Image2->SetBounds(0, frame, frame, bottom - frame);
  Image3->SetBounds(0, bottom, width, height - bottom);
  Image4->SetBounds(right, frame, width - right, bottom - frame);
  Image1->SetPicture(art.across);
  Image2->SetPicture(art.down);
  Image3->SetPicture(art.across);
  Image4->SetPicture(art.down);
  places_ = CellPlaces::ForDpi(dpi);
  dpi_ = dpi;
  flow_.Forget();  // the next tick draws the board anew, at the new size
}

void TForm1::FormDpiChanged(int dpi, const RECT& suggested) {
  FitToDpi(dpi);  // first, so that the window may take its size at the new density
  SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The board at once at its new size; a pending game end is left to the tick, which may show a
  // dialog.
  flow_.DrawNow();
  WakeTick();  // vanishing tiles go on at the new size
}

TForm1::~TForm1() {
  Timer1.SetEnabled(false);
  if (PopupMenu1 != nullptr) DestroyMenu(PopupMenu1);
  View.reset();
  Back.reset();
  Image1.reset();
  Image2.reset();
  Image3.reset();
  Image4.reset();
  DestroyDetached(hwnd_);
  if (green_ != nullptr) DeleteObject(green_);
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::Show() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
}

void TForm1::FormCreate() {
  DealFirstBoard();
  PORUNE_STARTUP_MARK("dealt");
  WakeTick();
}

void TForm1::TimerRefused() {
  // The window still opens, or stays, with its deal and title; without a tick the board stays as
  // last drawn.
  ShowErrorBox(hwnd_, texts::kGameName, SystemErrorText(GetLastError()));
}

bool TForm1::DrawChanges(TCell (&board)[kColumns][kRows], BoardChanges& changes) {
  Picture& back = Back->EnsurePicture();
  if (changes.whole) {
    const bool vanishing =
        DrawBoard(back.Canvas(), back.Width(), back.Height(), green_, *HaiPic, board, places_);
    // View shows Back's picture itself from the first drawing at each size on, and a tick copies
    // what it drew straight onto the screen: the one copy there is.
    if (View->GetPicture() == &back)
      View->PaintPart(RECT{0, 0, back.Width(), back.Height()});
    else
      View->SetPicture(Back->SharedPicture());
    PORUNE_STARTUP_MARK("board drawn");
    return vanishing;
  }
  const bool vanishing = DrawBoardChanges(back, green_, *HaiPic, board, changes, places_);
  for (int i = 0; i < changes.count; ++i) {
    if (!changes.shown[i].Empty()) View->PaintPart(ToRect(changes.shown[i]));
  }
  PORUNE_STARTUP_MARK("board drawn");
  return vanishing;
}

void TForm1::ViewMouseDown(MouseButton Button, unsigned /*Shift*/, int X, int Y) {
  flow_.Press(Button == MouseButton::Left, X, Y, dpi_);
}

UINT TForm1::ViewMouseUp(MouseButton Button, unsigned /*Shift*/, int X, int Y) {
  if (Button != MouseButton::Right || X < 0 || Y < 0 || X >= View->Width() || Y >= View->Height()) {
    return 0;
  }
  POINT at{X, Y};
  ClientToScreen(View->Handle(), &at);
  const UINT picked = static_cast<UINT>(
      TrackPopupMenu(PopupMenu1, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                     at.x, at.y, 0, hwnd_, nullptr));
  if (picked == Giveup) flow_.Pick(MenuItem::kGiveup);
  if (picked == Hint) flow_.Pick(MenuItem::kHint);
  return picked;
}

void TForm1::SetTitle(std::string_view text) {
  SetWindowTextW(hwnd_, Wide(text).c_str());
}

void TForm1::CloseMainWindow() {
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void TForm1::Pause(int milliseconds) {
  Sleep(static_cast<DWORD>(milliseconds));
}

LRESULT TForm1::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == Timer1.Id()) Timer1Timer();
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      Timer1.SetEnabled(false);
      PostQuitMessage(0);
      return 0;
    case WM_GETMINMAXINFO: {
      // The frame is fixed: on a screen smaller than the window at its density the window keeps
      // its size rather than cutting the board off.
      DefWindowProcW(hwnd_, message, wParam, lParam);
      if (dpi_ != 0) {
        const RECT outer = OuterAt(dpi_);
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMaxTrackSize.x = std::max<LONG>(info->ptMaxTrackSize.x, outer.right - outer.left);
        info->ptMaxTrackSize.y = std::max<LONG>(info->ptMaxTrackSize.y, outer.bottom - outer.top);
      }
      return 0;
    }
    case WM_DPICHANGED:
      FormDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CONTEXTMENU:
      return 0;  // only a right-button release over the board opens a menu
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

}  // namespace porune
