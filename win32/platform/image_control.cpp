#include "image_control.h"

#include <windowsx.h>

#include "window_object.h"

namespace porune {
namespace {

constexpr wchar_t kClassName[] = L"TImage";

void RegisterOnce() {
  static const bool registered = [] {
    // Each control keeps a device context of its own, so that drawing straight onto the screen
    // needs no device context fetched (a round trip to the window system) each time.
    RegisterWindowClass(kClassName, DefWindowProcW, nullptr, nullptr, CS_OWNDC);
    return true;
  }();
  (void)registered;
}

// Translates the key flags of a mouse message into ShiftState bits; Shift with Ctrl gives 1 | 2 =
// 3. The message's flags do not include Alt, so its state is asked for separately.
unsigned ShiftOf(WPARAM keys) {
  unsigned shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

// The button of a press or a release message.
MouseButton ButtonOf(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return MouseButton::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return MouseButton::Right;
    default:
      return MouseButton::Middle;
  }
}

}  // namespace

ImageControl::ImageControl(HWND parent, int left, int top, int width, int height, bool visible)
    : width_(width), height_(height) {
  RegisterOnce();
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (visible ? WS_VISIBLE : 0);
  hwnd_ = CreateWindowExW(0, kClassName, L"", style, left, top, width, height, parent, nullptr,
                          GetModuleHandleW(nullptr), nullptr);
  AttachObject(hwnd_, this);
  // With CS_OWNDC this context belongs to the window and stays valid until the window is
  // destroyed, so it is kept and not released after use.
  screen_ = GetDC(hwnd_);
}

ImageControl::~ImageControl() {
  DestroyDetached(hwnd_);
}

void ImageControl::SetBounds(int left, int top, int width, int height) {
  // Only this control's reference is dropped; another control sharing the picture keeps it. A mere
  // move keeps the picture here too.
  if (width != width_ || height != height_) picture_.reset();
  width_ = width;
  height_ = height;
  MoveWindow(hwnd_, left, top, width, height, TRUE);
}

void ImageControl::SetPicture(std::shared_ptr<Picture> picture) {
  picture_ = std::move(picture);
  // Only asks for a repaint; the new picture appears with the next WM_PAINT.
  InvalidateRect(hwnd_, nullptr, TRUE);
}

// The reference is good only as long as the picture is held, so a change of size or a new picture
// can end it.
Picture& ImageControl::EnsurePicture() {
  if (!picture_) picture_ = std::make_shared<Picture>(width_, height_);
  return *picture_;
}

void ImageControl::PaintPart(const RECT& part) {
  if (!picture_) return;
  BitBlt(screen_, part.left, part.top, part.right - part.left, part.bottom - part.top,
         picture_->Canvas(), part.left, part.top, SRCCOPY);
}

LRESULT ImageControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      if (picture_) return 1;  // the picture covers everything; no flicker through the face colour
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (OnMouseDown) OnMouseDown(ButtonOf(message), ShiftOf(wParam), x, y);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if (OnMouseUp) OnMouseUp(ButtonOf(message), ShiftOf(wParam), x, y);
      return 0;  // no WM_CONTEXTMENU: the owner decides what a release opens
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

void ImageControl::Paint() {
  PAINTSTRUCT ps;
  // Begun and ended even without a picture, so that the area counts as painted; the erasing it
  // triggers then shows the class background.
  HDC dc = BeginPaint(hwnd_, &ps);
  if (picture_) {
    const RECT& r = ps.rcPaint;
    BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, picture_->Canvas(), r.left, r.top,
           SRCCOPY);
  }
  EndPaint(hwnd_, &ps);
}

}  // namespace porune
