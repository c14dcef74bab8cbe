#include "desktop.h"

#include "wide.h"

namespace porune {

POINT CentredOnWorkArea(int outerWidth, int outerHeight) {
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return POINT{area.left + (area.right - area.left - outerWidth) / 2,
               area.top + (area.bottom - area.top - outerHeight) / 2};
}

void ShowErrorBox(HWND owner, std::string_view caption, std::string_view text) {
  MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace porune
