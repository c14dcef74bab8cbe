/*
 * Builds a dialog from plain windows and runs it modally. The Add functions record each control
 * with its unscaled box and font size, so that FitToDpi can lay everything out again from the
 * 96-dpi measures without piling up rounding. ShowModal pumps messages until ModalResult is no
 * longer mrNone: a message passes FilterKey, then IsDialogMessageW, then the normal dispatch.
 * Button clicks come back through OnMessage to the handlers given to AddButton, and a handler ends
 * the showing by setting ModalResult.
 */
#include "modal_dialog.h"

#include <string>

#include "board.h"
#include "desktop.h"
#include "dpi.h"
#include "layout.h"
#include "texts.h"
#include "wide.h"
#include "window_object.h"

namespace porune {
namespace {

constexpr wchar_t kDialogClass[] = L"TPoruneDialog";
constexpr wchar_t kPanelClass[] = L"TPanel";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;  // no system menu: no icons
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The static's initialiser runs on the first call alone, so later dialogs find both classes
// registered.
void RegisterOnce() {
  static const bool registered = [] {
    RegisterWindowClass(kDialogClass);
    RegisterWindowClass(kPanelClass, PanelProc);
    return true;
  }();
  (void)registered;
}

// The windows one showing has disabled itself. A window that was disabled before is not listed, so
// it stays disabled when the showing ends.
struct Disabled {
  HWND self;
  std::vector<HWND> windows;
};

BOOL CALLBACK DisableOne(HWND hwnd, LPARAM context) {
  auto* disabled = reinterpret_cast<Disabled*>(context);
  if (hwnd != disabled->self && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
    EnableWindow(hwnd, FALSE);
    disabled->windows.push_back(hwnd);
  }
  // TRUE keeps the enumeration going to the next window.
  return TRUE;
}

// The high bit of the key state means down, which makes the SHORT negative.
bool Held(int key) {
  return GetKeyState(key) < 0;
}

}  // namespace

ModalDialog::ModalDialog(HWND owner, std::string_view caption, int clientWidth, int clientHeight,
                         int fontPx, bool bold)
    : dpi_(WindowDpi(owner)),
      clientWidth_(clientWidth),
      clientHeight_(clientHeight),
      fontPx_(fontPx),
      bold_(bold) {
  RegisterOnce();
  const RECT outer = Outer();
  hwnd_ = CreateWindowExW(kExStyle, kDialogClass, Wide(caption).c_str(), kStyle, 0, 0,
                          outer.right - outer.left, outer.bottom - outer.top, owner, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  AttachObject(hwnd_, this);
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font(0)), FALSE);
}

ModalDialog::~ModalDialog() {
  DestroyDetached(hwnd_);
}

RECT ModalDialog::Outer() const {
  return OuterForClient(
      RECT{0, 0, ScaleForDpi(clientWidth_, dpi_), ScaleForDpi(clientHeight_, dpi_)}, kStyle,
      kExStyle, dpi_);
}

// Faces are cached under the size asked for, with 0 standing for the dialog's own face. A label's
// own size is never bold, even in a bold dialog.
HFONT ModalDialog::Font(int fontPx) {
  const int px = fontPx != 0 ? fontPx : fontPx_;
  const bool bold = fontPx != 0 ? false : bold_;
  for (const Face& face : fonts_) {
    if (face.fontPx == fontPx) return face.font->Handle();
  }
  fonts_.push_back(Face{fontPx, std::make_unique<GameFont>(ScaleForDpi(px, dpi_), bold)});
  return fonts_.back().font->Handle();
}

void ModalDialog::Place(HWND control, const dialog_layout::Box& box) const {
  // The edges are scaled, not the width and height: a box ending at 50 and one starting at 50 get
  // the same pixel edge, whichever way the scaling rounds.
  const int left = ScaleForDpi(box.left, dpi_), top = ScaleForDpi(box.top, dpi_);
  MoveWindow(control, left, top, ScaleForDpi(box.left + box.width, dpi_) - left,
             ScaleForDpi(box.top + box.height, dpi_) - top, FALSE);
}

HWND ModalDialog::AddButton(const dialog_layout::Box& box, std::string_view text,
                            std::function<void()> onClick) {
  // Identifiers run 100, 101 and so on, clear of IDOK (1) and IDCANCEL (2), which IsDialogMessageW
  // sends by itself.
  const auto id = static_cast<std::intptr_t>(100 + buttons_.size());
  HWND button = CreateWindowExW(
      0, L"BUTTON", Wide(text).c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0,
      0, hwnd_, reinterpret_cast<HMENU>(id), GetModuleHandleW(nullptr), nullptr);
  Place(button, box);
  SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(Font(0)), FALSE);
  buttons_.push_back(Button{button, std::move(onClick)});
  controls_.push_back(Control{button, box, 0, false});
  return button;
}

HWND ModalDialog::AddLabel(HWND parent, const dialog_layout::Box& box, std::string_view text,
                           int fontPx) {
  HWND label = CreateWindowExW(0, L"STATIC", Wide(text).c_str(),
                               WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, parent,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  Place(label, box);
  SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(Font(fontPx)), FALSE);
  // A label made with no text is marked as growing, so a density change measures its later text
  // again.
  controls_.push_back(Control{label, box, fontPx, text.empty()});
  return label;
}

HWND ModalDialog::AddPanel(const dialog_layout::Box& box) {
  HWND panel = CreateWindowExW(0, kPanelClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd_,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  Place(panel, box);
  // The font size -1 marks a panel, which FitToDpi places but gives no font.
  controls_.push_back(Control{panel, box, -1, false});
  return panel;
}

void ModalDialog::FitToDpi(int dpi) {
  if (dpi == dpi_) return;
  dpi_ = dpi;
  // New faces first; the old ones go once no control uses them.
  std::vector<Face> old = std::move(fonts_);
  // Emptied so that Font() makes faces for the new density instead of finding the old ones; `old`
  // keeps those alive until the function returns, while controls may still hold their handles.
  fonts_.clear();
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font(0)), FALSE);
  for (const Control& control : controls_) {
    Place(control.hwnd, control.box);
    if (control.fontPx < 0) continue;  // a panel
    SendMessageW(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(Font(control.fontPx)), FALSE);
    // Place() has just put the label back to its box from the layout, so one that has been given
    // text must be sized to it again in the new font.
    if (control.grows && GetWindowTextLengthW(control.hwnd) > 0) {
      wchar_t text[64] = L"";
      GetWindowTextW(control.hwnd, text, 64);
      SetLabelText(control.hwnd, Utf8(text));
    }
  }
  RECT place;
  GetWindowRect(hwnd_, &place);
  const RECT outer = Outer();
  SetWindowPos(hwnd_, nullptr, place.left, place.top, outer.right - outer.left,
               outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void ModalDialog::SetLabelText(HWND label, std::string_view text) {
  const std::wstring wide = Wide(text);
  SetWindowTextW(label, wide.c_str());
  HDC dc = GetDC(label);
  // A fresh device context holds the system font, so the label's own must be selected or the text
  // would be measured in the wrong face.
  const HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE size{0, 0};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(label, dc);
  SetWindowPos(label, nullptr, 0, 0, size.cx, metrics.tmHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(label, nullptr, TRUE);
}

void ModalDialog::Close() {
  ModalResult = mrCancel;
}

int ModalDialog::ShowModal() {
  // Centring waits for the first showing and uses the window's size at that moment, after any
  // change of density since it was made.
  if (!shown_) {
    shown_ = true;
    RECT r;
    GetWindowRect(hwnd_, &r);
    const POINT at = CentredOnWorkArea(r.right - r.left, r.bottom - r.top);
    SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const HWND wasActive = GetActiveWindow();
  Disabled disabled{hwnd_, {}};
  // Covers this thread's top-level windows; the dialog is passed as `self` so that it does not
  // disable itself.
  EnumThreadWindows(GetCurrentThreadId(), DisableOne, reinterpret_cast<LPARAM>(&disabled));

  // The previous showing left its result here; without the reset the loop below would end at once.
  ModalResult = mrNone;
  ShowWindow(hwnd_, SW_SHOW);
  if (!buttons_.empty()) SetFocus(buttons_.front().hwnd);
  // Makes the focus rectangle visible from the start, even where the system hides it until a key
  // is used.
  SendMessageW(hwnd_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);

  MSG msg;
  while (ModalResult == mrNone) {
    // If the window was destroyed while a message was handled, nothing could set a result any more
    // and the loop would go on waiting.
    if (!IsWindow(hwnd_)) {
      ModalResult = mrCancel;
      break;
    }
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // The program is asked to end: that counts as quitting, and the outer loop must end too.
      ModalResult = mrCancel;
      // GetMessageW has taken WM_QUIT off the queue, so it is posted again with its exit code. A
      // result of -1 is an error and posts nothing.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    // FilterKey must come first, since IsDialogMessageW would otherwise handle these keys in its
    // own way.
    if (FilterKey(msg) || IsDialogMessageW(hwnd_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }

  // Enabled again before the dialog hides, so that the activation goes back to the owner.
  for (HWND window : disabled.windows) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  if (IsWindow(hwnd_)) ShowWindow(hwnd_, SW_HIDE);
  if (wasActive != nullptr && wasActive != hwnd_ && IsWindow(wasActive)) SetActiveWindow(wasActive);
  // Any result other than mrOk is reported as mrCancel, so callers see two values.
  return ModalResult == mrOk ? mrOk : mrCancel;
}

bool ModalDialog::FilterKey(const MSG& msg) {
  // Keys for windows outside this dialog are left alone.
  if (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)) return false;
  if (msg.message == WM_SYSKEYDOWN && msg.wParam == VK_RETURN) return true;  // Alt+Enter
  if (msg.message != WM_KEYDOWN) return false;
  switch (msg.wParam) {
    case VK_RETURN:
      // Swallowed with a modifier held; a plain Enter returns false and goes on to
      // IsDialogMessageW, which presses the button named by DM_GETDEFID.
      return Held(VK_SHIFT) || Held(VK_CONTROL) || Held(VK_MENU);
    case VK_TAB:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      const bool back =
          msg.wParam == VK_LEFT || msg.wParam == VK_UP || (msg.wParam == VK_TAB && Held(VK_SHIFT));
      const HWND focus = GetFocus();
      // The search wraps round at either end. When the focus is outside the dialog it starts from
      // null, giving the first tab stop, or the last when going back.
      const HWND next = GetNextDlgTabItem(hwnd_, IsChild(hwnd_, focus) ? focus : nullptr, back);
      if (next != nullptr) SetFocus(next);
      return true;
    }
    default:
      return false;
  }
}

LRESULT ModalDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case DM_GETDEFID: {
      // Neither dialog has a default button: IsDialogMessageW asks for one when Enter is
      // pressed, and gets the button that has the focus.
      const HWND focus = GetFocus();
      for (const Button& button : buttons_) {
        if (button.hwnd == focus) return MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID);
      }
      return 0;
    }
    case WM_COMMAND:
      // Escape comes as IDCANCEL from no control: neither dialog has a cancel button.
      if (HIWORD(wParam) == BN_CLICKED) {
        for (const Button& button : buttons_) {
          if (button.hwnd == reinterpret_cast<HWND>(lParam) && button.onClick) button.onClick();
        }
      }
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DPICHANGED: {
      // Fonts and controls are laid out first; the rectangle the system suggests then replaces the
      // place and size FitToDpi gave the window.
      FitToDpi(LOWORD(wParam));
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                   suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

}  // namespace porune
