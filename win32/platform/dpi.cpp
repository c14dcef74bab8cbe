/*
 * Finds densities and window sizes through user32 functions looked up by name, so the program also
 * starts where they do not exist. The function pointers are shared through Newer(), and a null
 * pointer selects the older call.
 */
#include "dpi.h"

namespace porune {
namespace {

template <class F>
F User32(const char* name) {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 != nullptr
             ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
             : nullptr;
}

struct Calls {
  UINT(WINAPI* dpiForWindow)(HWND) = User32<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  UINT(WINAPI* dpiForSystem)() = User32<UINT(WINAPI*)()>("GetDpiForSystem");
  BOOL(WINAPI* adjustForDpi)
  (RECT*, DWORD, BOOL, DWORD,
   UINT) = User32<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
};

// The lookup happens once, at the first call; later calls reuse the pointers.
const Calls& Newer() {
  static const Calls calls;
  return calls;
}

int SystemDpi() {
  if (Newer().dpiForSystem != nullptr) return static_cast<int>(Newer().dpiForSystem());
  HDC screen = GetDC(nullptr);
  // Without the newer call, the screen's horizontal density counts, or 96 if no device context is
  // available.
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi;
}

}  // namespace

int WindowDpi(HWND window) {
  int dpi = 0;
  if (window != nullptr && Newer().dpiForWindow != nullptr)
    dpi = static_cast<int>(Newer().dpiForWindow(window));
  // A zero, as for an invalid window, also falls back to the system's density.
  return dpi > 0 ? dpi : SystemDpi();
}

RECT OuterForClient(RECT client, DWORD style, DWORD exStyle, int dpi) {
  if (Newer().adjustForDpi == nullptr ||
      !Newer().adjustForDpi(&client, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
    AdjustWindowRectEx(&client, style, FALSE, exStyle);
  }
  return client;
}

}  // namespace porune
