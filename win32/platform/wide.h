// Text at the boundary between the game (UTF-8 everywhere) and the Win32 W functions (UTF-16).
#pragma once

#include <string>
#include <string_view>

namespace porune {

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace porune
