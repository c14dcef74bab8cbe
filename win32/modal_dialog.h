// What both of the game's dialogs share: a fixed client size, a title bar without icon or
// buttons, the face colour, the game's face, and a modal showing that always yields 1 (play
// again) or 2 (anything else). Showing disables the program's other windows and runs a message
// loop of its own, in which the main window's timer keeps firing. The first showing is centred on
// the desktop; later showings come back where the dialog was left. Each showing starts with the
// focus on the first button. Enter presses the focused button unless Shift, Ctrl or Alt is held;
// Escape does nothing; Tab, Shift+Tab and the arrow keys move the focus between the buttons.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "dialog_layout.h"
#include "ui_font.h"

namespace porune {

class ModalDialog {
 public:
  virtual ~ModalDialog();
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;

  HWND Handle() const { return hwnd_; }

  // Runs until a button, a close request or the end of the program sets a result. Returns mrOk
  // (1) or mrCancel (2).
  int ShowModal();
  // The result the running showing ends with; 0 while it goes on.
  int ModalResult = 0;
  // The close operation: on a showing dialog it counts as quitting.
  void Close();

  // The window's messages.
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  ModalDialog(HWND owner, std::string_view caption, int clientWidth, int clientHeight, int fontPx,
              bool bold);
  // Controls at their boxes from the shared layout, in the dialog's font. Buttons take the focus
  // in the order they are added.
  HWND AddButton(const dialog_layout::Box& box, std::string_view text,
                 std::function<void()> onClick);
  HWND AddLabel(HWND parent, const dialog_layout::Box& box, std::string_view text,
                HFONT font = nullptr);
  // A frame with a raised bevel one pixel wide; it takes no focus.
  HWND AddPanel(const dialog_layout::Box& box);
  // Sets a label's text and resizes the label to it, growing to the right from its left edge.
  static void SetLabelText(HWND label, std::string_view text);

 private:
  // Keys that the dialog answers itself; true when `msg` was one of them.
  bool HandleKey(const MSG& msg);
  void MoveFocus(int step);

  HWND hwnd_ = nullptr;
  GameFont font_;
  struct Button {
    HWND hwnd;
    std::function<void()> onClick;
  };
  std::vector<Button> buttons_;
  bool shown_ = false;
};

}  // namespace porune
