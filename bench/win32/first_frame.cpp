// Starts a program and prints the time from its start until a screen pixel shows a given colour
// (or, with "changed", any colour other than the one it had), as "first_ms=<ms>", then leaves
// the program running for whoever measures it next (under Wine: its CPU and memory from /proc).
// The pixel is given in client coordinates of a window with the game's frame and client size,
// centred on the work area, as both the game and the bare window place theirs.
// Usage: first_frame <x> <y> <r,g,b | changed> <program> [arguments...]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "layout.h"

namespace {

COLORREF PixelAt(int x, int y) {
  HDC screen = GetDC(nullptr);
  const COLORREF c = GetPixel(screen, x, y);
  ReleaseDC(nullptr, screen);
  return c;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: first_frame x y r,g,b|changed program [args...]\n");
    return 2;
  }
  // Where the client area of a centred game window lies on the screen.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT outer{0, 0, porune::kClientWidth, porune::kClientHeight};
  AdjustWindowRectEx(&outer, style, FALSE, 0);
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  const int x = area.left + (area.right - area.left - width) / 2 - outer.left + _wtoi(argv[1]);
  const int y = area.top + (area.bottom - area.top - height) / 2 - outer.top + _wtoi(argv[2]);
  const bool anyChange = std::wcscmp(argv[3], L"changed") == 0;
  int r = 0, g = 0, b = 0;
  if (!anyChange) std::swscanf(argv[3], L"%d,%d,%d", &r, &g, &b);
  const COLORREF wanted = RGB(r, g, b);
  std::wstring command;
  for (int i = 4; i < argc; ++i) {
    if (!command.empty()) command += L' ';
    command += L'"' + std::wstring(argv[i]) + L'"';
  }

  const COLORREF before = PixelAt(x, y);
  LARGE_INTEGER frequency, start, now;
  QueryPerformanceFrequency(&frequency);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  QueryPerformanceCounter(&start);
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "first_frame: cannot start the program (error %lu)\n", GetLastError());
    return 1;
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (;;) {
    QueryPerformanceCounter(&now);
    const long long elapsedMs = (now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart;
    if (elapsedMs > 10000) break;
    const COLORREF c = PixelAt(x, y);
    if (anyChange ? c != before : c == wanted) {
      std::printf("first_ms=%lld\n", elapsedMs);
      return 0;
    }
    Sleep(1);
  }
  std::printf("first_ms=-1\n");
  return 1;
}
