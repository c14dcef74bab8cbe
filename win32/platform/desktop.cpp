/*
 * Wraps desktop calls for centring, error texts and message boxes, converting text between UTF-8
 * and wide characters.
 */
#include "desktop.h"

#include "wide.h"

namespace porune {

POINT CentredOnWorkArea(int outerWidth, int outerHeight) {
  // The whole primary screen stands in if the work area cannot be read.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return POINT{area.left + (area.right - area.left - outerWidth) / 2,
               area.top + (area.bottom - area.top - outerHeight) / 2};
}

std::string SystemErrorText(unsigned long code) {
  wchar_t* text = nullptr;
  // The system allocates the buffer, hence LocalFree below; without a message, the code's number
  // is the text.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string words = length > 0 ? Utf8(std::wstring_view(text, length)) : std::to_string(code);
  if (text != nullptr) LocalFree(text);
  return words;
}

void ShowErrorBox(HWND owner, std::string_view caption, std::string_view text) {
  MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | MB_ICONSTOP);
}

}  // namespace porune
