#include "unit1.h"

#include <future>

#include "board_renderer.h"
#include "desktop.h"
#include "hint.h"
#include "layout.h"
#include "over.h"
#include "png_resource.h"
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

std::shared_ptr<Picture> FramePicture(const Pixels& pixels) {
  auto picture = std::make_shared<Picture>(pixels.width, pixels.height);
  std::uint32_t* bits = picture->Bits();
  for (std::size_t i = 0; i < pixels.argb.size(); ++i)
    bits[i] = pixels.argb[i] & 0x00FFFFFFu;
  return picture;
}

}  // namespace

TForm1::TForm1()
    : Game(static_cast<GameHost&>(*this), static_cast<RandomSource&>(*this)), Timer1(kTickMs) {
  Form1 = this;
  // The pictures decode on a thread of their own while the window is being built.
  auto pictures = std::async(std::launch::async, [] {
    return LoadPngResources({L"HAIPIC", L"FRAME_H", L"FRAME_V"});
  });
  RegisterOnce();
  RECT outer{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const POINT at = CentredOnWorkArea(width, height);  // centred at the first showing
  hwnd_ = CreateWindowExW(kExStyle, kClassName, L"", kStyle, at.x, at.y, width, height, nullptr,
                          nullptr, GetModuleHandleW(nullptr), nullptr);
  AttachObject(hwnd_, this);
  green_ = CreateSolidBrush(ToColorRef(kBoardGreen));
  try {
    CreateComponents(pictures.get());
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
  FormCreate();
}

void TForm1::CreateComponents(std::vector<Pixels> pictures) {
  View = std::make_unique<ImageControl>(hwnd_, kFrame, kFrame, kBoardWidth, kBoardHeight);
  Back = std::make_unique<ImageControl>(hwnd_, kFrame, kFrame, kBoardWidth, kBoardHeight, false);
  const std::shared_ptr<Picture> across = FramePicture(pictures[1]);
  const std::shared_ptr<Picture> down = FramePicture(pictures[2]);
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
  HaiPic.emplace(pictures[0], kCellWidth, kTileHeight);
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
  DestroyDetached(hwnd_);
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
    // The window still opens, with its deal and title; without a tick the board stays undrawn.
    ShowErrorBox(hwnd_, texts::kGameName, SystemErrorText(GetLastError()));
  }
}

void TForm1::Timer1Timer() {
  Picture& back = Back->EnsurePicture();
  // An unchanged board holds no vanishing tile (each tick moves those on), and drawing it again
  // would give the same picture, so such a tick draws nothing: through GDI a full drawing costs
  // far more than the idle tick that it would repeat.
  bool vanishing = false;
  if (drawnBoard_.Changed(Board)) {
    vanishing = DrawBoard(back.Canvas(), green_, *HaiPic, Board);
    View->Present(back);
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
