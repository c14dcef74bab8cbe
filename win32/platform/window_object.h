// A window that belongs to a C++ object: the object is attached once the window exists and from
// then on receives every message in its OnMessage(message, wParam, lParam). An error inside a
// handler is shown in an error box, and the program goes on with the next message.
#pragma once

#include <windows.h>

#include <exception>

#include "desktop.h"
#include "texts.h"

namespace porune {

template <class T>
LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  try {
    return self->OnMessage(message, wParam, lParam);
  } catch (const std::exception& error) {
    ShowErrorBox(hwnd, texts::kGameName, error.what());
    return 0;
  }
}

template <class T>
void AttachObject(HWND hwnd, T* object) {
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ObjectWindowProc<T>));
}

// Destroys the window without its object hearing of it (the object is going, or was never
// finished).
inline void DestroyDetached(HWND hwnd) {
  if (!IsWindow(hwnd)) return;
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcW));
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  DestroyWindow(hwnd);
}

// Registers a window class of the program, in the face colour. Windows that get an object keep
// DefWindowProcW as their class's procedure until it is attached.
inline void RegisterWindowClass(const wchar_t* name, WNDPROC procedure = DefWindowProcW,
                                HICON icon = nullptr, HICON smallIcon = nullptr, UINT style = 0) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = icon;
  wc.hIconSm = smallIcon;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  RegisterClassExW(&wc);
}

}  // namespace porune
