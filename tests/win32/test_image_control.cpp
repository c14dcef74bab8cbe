// The image control's mouse messages: each button's press and release reach the owner with that
// button and the pointer's position, and a press reaches only the press handler.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "image_control.h"

namespace porune {
namespace {

TEST(ImageControl, ReportsEachButtonsPressAndReleaseWithItsPosition) {
  HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  {
    ImageControl control(parent, 0, 0, 100, 100);
    std::vector<std::string> heard;
    auto record = [&heard](const char* what) {
      return [&heard, what](MouseButton button, unsigned, int x, int y) {
        heard.push_back(std::string(what) + " " + std::to_string(static_cast<int>(button)) + " " +
                        std::to_string(x) + "," + std::to_string(y));
      };
    };
    control.OnMouseDown = record("down");
    control.OnMouseUp = record("up");
    struct Case {
      UINT message;
      const char* heard;
    };
    const Case cases[] = {
        {WM_LBUTTONDOWN, "down 0 7,9"}, {WM_LBUTTONUP, "up 0 7,9"},
        {WM_RBUTTONDOWN, "down 1 7,9"}, {WM_RBUTTONUP, "up 1 7,9"},
        {WM_MBUTTONDOWN, "down 2 7,9"}, {WM_MBUTTONUP, "up 2 7,9"},
    };
    for (const Case& c : cases) {
      heard.clear();
      SendMessageW(control.Handle(), c.message, 0, MAKELPARAM(7, 9));
      EXPECT_EQ(heard, std::vector<std::string>{c.heard}) << "message " << c.message;
    }
  }
  DestroyWindow(parent);
}

}  // namespace
}  // namespace porune
