#include "unit1.h"

#include <windowsx.h>

#include <exception>

#include "board_renderer.h"
#include "desktop.h"
#include "hint.h"
#include "layout.h"
#include "over.h"
#include "png_resource.h"
#include "texts.h"
#include "wide.h"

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
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;  // replaced once the window's object is attached
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kClassName;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

std::shared_ptr<Picture> FramePicture(const wchar_t* resource) {
  const Pixels pixels = LoadPngResource(resource);
  auto picture = std::make_shared<Picture>(pixels.width, pixels.height);
  std::uint32_t* bits = picture->Bits();
  for (std::size_t i = 0; i < pixels.argb.size(); ++i)
    bits[i] = pixels.argb[i] & 0x00FFFFFFu;
  return picture;
}

}  // namespace

TForm1::TForm1()
    : Game(static_cast<GameHost&>(*this), static_cast<RandomSource&>(*this)),
      HaiPic(PictureStrip::LoadTiles()),
      Timer1(kTickMs) {
  Form1 = this;
  RegisterOnce();
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const POINT at = CentredOnWorkArea(width, height);  // centred at the first showing
  hwnd_ = CreateWindowExW(kExStyle, kClassName, L"", kStyle, at.x, at.y, width, height, nullptr,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm1::Proc));
  green_ = CreateSolidBrush(ToColorRef(kBoardGreen));
  try {
    CreateComponents();
  } catch (...) {
    // A sound that cannot be opened ends the building here, before any game is dealt. The
    // half-built window goes quietly: its end must not end the program's message loop, in which
    // the error box is still to be shown.
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    DeleteObject(green_);
    Form1 = nullptr;
    throw;
  }
  FormCreate();
}

void TForm1::CreateComponents() {
  View = std::make_unique<ImageControl>(hwnd_, kFrame, kFrame, kBoardWidth, kBoardHeight);
  Back = std::make_unique<ImageControl>(hwnd_, kFrame, kFrame, kBoardWidth, kBoardHeight, false);
  const std::shared_ptr<Picture> across = FramePicture(L"FRAME_H");
  const std::shared_ptr<Picture> down = FramePicture(L"FRAME_V");
  Image1 = std::make_unique<ImageControl>(hwnd_, 0, 0, kClientWidth, kFrame);
  Image1->SetPicture(across);
  Image2 = std::make_unique<ImageControl>(hwnd_, 0, kFrame, kFrame, kBoardHeight);
  Image2->SetPicture(down);
  Image3 = std::make_unique<ImageControl>(hwnd_, 0, kFrame + kBoardHeight, kClientWidth, kFrame);
  Image3->SetPicture(across);
  Image4 =
      std::make_unique<ImageControl>(hwnd_, kFrame + kBoardWidth, kFrame, kFrame, kBoardHeight);
  Image4->SetPicture(down);

  View->OnMouseDown = [this](MouseButton b, unsigned s, int x, int y) {
    ViewMouseDown(b, s, x, y);
  };
  View->OnMouseUp = [this](MouseButton b, unsigned s, int x, int y) { ViewMouseUp(b, s, x, y); };

  sBAD = std::make_unique<SoundPlayer>();
  sOK = std::make_unique<SoundPlayer>();
  Timer1.Attach(hwnd_, kTimer1Id);
  PopupMenu1 = CreatePopupMenu();
  AppendMenuW(PopupMenu1, MF_STRING, Giveup, Wide(texts::kGiveup).c_str());
  AppendMenuW(PopupMenu1, MF_STRING, Hint, Wide(texts::kHint).c_str());

  sBAD->Open("bad.wav");
  sOK->Open("ok.wav");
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
  if (IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
    DestroyWindow(hwnd_);
  }
  if (green_ != nullptr) DeleteObject(green_);
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::Show() {
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  UpdateWindow(hwnd_);
}

void TForm1::FormCreate() {
  SYSTEMTIME now;
  GetSystemTime(&now);
  const std::uint32_t sinceMidnightUtc =
      ((now.wHour * 60u + now.wMinute) * 60u + now.wSecond) * 1000u + now.wMilliseconds;
  random_.emplace(sinceMidnightUtc);
  NewDeal();
  WinStreak = 0;
  if (!Timer1.SetEnabled(true)) {
    ShowErrorBox(hwnd_, texts::kGameName, "The tick could not be started (no timer available).");
  }
}

void TForm1::Timer1Timer() {
  Picture& back = Back->EnsurePicture();
  bool unchanged = presented_;
  for (std::int32_t x = 0; x < kColumns; ++x) {
    for (std::int32_t y = 0; y < kRows; ++y) {
      TCell& last = presentedBoard_[x][y];
      const TCell& now = Board[x][y];
      if (last.Kind != now.Kind || last.State != now.State) {
        unchanged = false;
        last = now;
      }
    }
  }
  const bool vanishing = DrawBoard(back.Canvas(), green_, HaiPic, Board);
  if (!unchanged) {
    View->Present(back);
    presented_ = true;
  }
  if (!vanishing && GameEndPending) ResolveGameEnd();
}

void TForm1::ViewMouseDown(MouseButton Button, unsigned /*Shift*/, int X, int Y) {
  if (Button != MouseButton::Left) return;
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (PressToCell(X, Y, x, y)) ClickCell(x, y);
}

UINT TForm1::ViewMouseUp(MouseButton Button, unsigned /*Shift*/, int X, int Y) {
  if (Button != MouseButton::Right || X < 0 || Y < 0 || X >= kBoardWidth || Y >= kBoardHeight) {
    return 0;
  }
  POINT at{X, Y};
  ClientToScreen(View->Handle(), &at);
  const UINT picked = static_cast<UINT>(
      TrackPopupMenu(PopupMenu1, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN,
                     at.x, at.y, 0, hwnd_, nullptr));
  if (picked == Giveup) GiveupClick();
  if (picked == Hint) HintClick();
  return picked;
}

void TForm1::SetTitle(std::string_view text) {
  SetWindowTextW(hwnd_, Wide(text).c_str());
}

void TForm1::PlayOk() {
  sOK->Play();
}

void TForm1::PlayBad() {
  sBAD->Play();
}

int TForm1::ShowOverDialog() {
  return OverDlg->ShowModal();
}

void TForm1::SetHintLabel(HintLabel label, std::string_view text) {
  HintDlg->SetCaption(label, text);
}

void TForm1::ShowHintDialog() {
  HintDlg->ShowModal();
}

void TForm1::CloseMainWindow() {
  SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

void TForm1::Pause(int milliseconds) {
  Sleep(static_cast<DWORD>(milliseconds));
}

std::int32_t TForm1::Draw() {
  return random_->Draw();
}

LRESULT CALLBACK TForm1::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  try {
    return self->OnMessage(message, wParam, lParam);
  } catch (const std::exception& error) {
    // An error inside a handler is told, and the program goes on with the next event.
    ShowErrorBox(hwnd, texts::kGameName, error.what());
    return 0;
  }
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
    case WM_CONTEXTMENU:
      return 0;  // only a right-button release over the board opens a menu
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

}  // namespace porune
