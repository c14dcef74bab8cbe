// A real main window with both dialogs, built the way start-up builds them, with its tick held
// still so that a test can run ticks one at a time; the tile pictures as decoded pixels to
// predict the board from; and a way to act inside a modal dialog's loop.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <source_location>
#include <string>

#include "hint.h"
#include "layout.h"
#include "over.h"
#include "png_resource.h"
#include "support.h"
#include "unit1.h"
#include "wide.h"

namespace porune::testing {

inline constexpr std::uint32_t kGreen = 0x005000;

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>();
    over = std::make_unique<TOverDlg>(form->Handle());
    OverDlg = over.get();
    hint = std::make_unique<THintDlg>(form->Handle());
    HintDlg = hint.get();
    form->Timer1.SetEnabled(false);
  }
  void TearDown() override {
    HintDlg = nullptr;
    OverDlg = nullptr;
    hint.reset();
    over.reset();
    form.reset();
  }

  // One tick, as the timer would deliver it.
  void Tick() { form->Timer1Timer(); }
  // The picture the board shows: 0xRRGGBB.
  std::uint32_t Shown(int x, int y) const { return form->View->GetPicture()->Pixel(x, y); }

  std::unique_ptr<TForm1> form;
  std::unique_ptr<TOverDlg> over;
  std::unique_ptr<THintDlg> hint;
};

// What pixel (col, row) of picture `kind` looks like drawn through its mask on the board green,
// read straight from the decoded tile strip.
class TilePixels {
 public:
  TilePixels() : strip_(LoadPngResource(L"HAIPIC")) {}
  std::uint32_t OnGreen(std::int32_t kind, int col, int row) const {
    const std::uint32_t argb = strip_.At(kind * kCellWidth + col, row);
    return (argb >> 24) >= 128 ? (argb & 0x00FFFFFFu) : kGreen;
  }

 private:
  Pixels strip_;
};

// The text a window shows: a title, or a label's words.
inline std::string WindowText(HWND hwnd) {
  wchar_t text[128] = L"";
  GetWindowTextW(hwnd, text, 128);
  return Utf8(text);
}

// Handles every message in the queue, and those that handling them queued in turn; false once
// WM_QUIT came (it is posted again for the loop that owns it).
inline bool PumpQueued() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return false;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

// Handles messages until `done` holds, and tells whether it does. The bound is reached only
// when the program is broken, however busy the machine: a test waits for the state it checks,
// never for a time. A wait that reaches it fails the test, naming the place of the wait (whose
// line says what it waited for) and how long it waited, instead of hanging until ctest's limit.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms = 30000,
                      std::source_location where = std::source_location::current()) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (!done()) {
    if (!PumpQueued()) return done();
    if (GetTickCount64() >= end) {
      ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
          << "waited " << ms << " ms for the state this line waits for, and it never came";
      return false;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
  return true;
}

// Runs `action` `ms` milliseconds from now, from whichever message loop is running then (a
// modal dialog's included). One at a time.
void After(int ms, std::function<void()> action);

// Runs `action` from whichever message loop is running once `ready` holds (asked every few
// milliseconds): a test waits for the state it needs, never for a time.
void When(std::function<bool()> ready, std::function<void()> action);

// Runs `action` from inside `dialog`'s modal loop once it shows, is the active window and has
// the focus on one of its controls, so that keys pressed then reach it.
void WhenShown(const ModalDialog& dialog, std::function<void()> action);

// Whether a popup menu of this thread is open and tracking the keyboard.
bool InPopupMenu();

// Presses and releases keys as the keyboard would (the target must have the focus).
void PressKey(WORD key, WORD modifier = 0);

}  // namespace porune::testing
