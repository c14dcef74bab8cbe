// The Windows edition's widget tests: common controls as the game starts them, and the helpers
// that act from inside modal loops.
#include <windows.h>

#include <commctrl.h>

#include <map>

#include "form_fixture.h"

namespace porune::testing {
namespace {

// Actions still to run, keyed by the id SetTimer returned, the one thing Fire gets to find its
// action by.
std::map<UINT_PTR, std::function<void()>>& Pending() {
  static std::map<UINT_PTR, std::function<void()>> pending;
  return pending;
}

void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
  // SetTimer repeats until killed. Killing it first makes each action run once, even if the action
  // enters a message loop of its own.
  KillTimer(nullptr, id);
  auto found = Pending().find(id);
  if (found == Pending().end()) return;
  // The action leaves the map before it runs: it may call After, as When does on each retry, or
  // pump messages that fire other timers, and both change the map.
  std::function<void()> action = std::move(found->second);
  Pending().erase(found);
  action();
}

}  // namespace

void After(int ms, std::function<void()> action) {
  // With no window the system picks the id. Storing the entry afterwards is in time, because Fire
  // runs only when this thread dispatches messages.
  const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(ms), Fire);
  Pending()[id] = std::move(action);
}

void When(std::function<bool()> ready, std::function<void()> action) {
  After(5, [ready = std::move(ready), action = std::move(action)]() mutable {
    if (ready()) {
      action();
    } else {
      When(std::move(ready), std::move(action));
    }
  });
}

// `dialog` is held by reference, so it must outlive the wait.
void WhenShown(const ModalDialog& dialog, std::function<void()> action) {
  When(
      [&dialog] {
        const HWND hwnd = dialog.Handle();
        return IsWindowVisible(hwnd) && GetActiveWindow() == hwnd && IsChild(hwnd, GetFocus());
      },
      std::move(action));
}

bool InPopupMenu() {
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  if (GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
      (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE)) != 0) {
    return true;
  }
  const HWND menu = FindWindowW(L"#32768", nullptr);  // the class of a popup menu's window
  return menu != nullptr && IsWindowVisible(menu);
}

void PressKey(WORD key, WORD modifier) {
  INPUT inputs[4] = {};
  int n = 0;
  auto add = [&](WORD vk, bool up) {
    inputs[n].type = INPUT_KEYBOARD;
    inputs[n].ki.wVk = vk;
    inputs[n].ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ++n;
  };
  // The modifier goes down first and up last, so it is held around the key.
  if (modifier != 0) add(modifier, false);
  add(key, false);
  add(key, true);
  if (modifier != 0) add(modifier, true);
  SendInput(static_cast<UINT>(n), inputs, sizeof(INPUT));
}

}  // namespace porune::testing

int main(int argc, char** argv) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
