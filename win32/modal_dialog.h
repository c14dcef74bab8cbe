// What both of the game's dialogs share: a fixed client size, a title bar without icon or
// buttons, the face colour, the game's face, and a modal showing that always yields 1 (play
// again) or 2 (anything else). Showing disables the program's other windows and runs a message
// loop of its own, in which the main window's timer keeps firing. The first showing is centred on
// the desktop; later showings come back where the dialog was left. Each showing starts with the
// focus on the first button. Enter presses the focused button unless Shift, Ctrl or Alt is held;
// Escape does nothing; Tab, Shift+Tab and the arrow keys move the focus between the buttons.
// Sizes, places and fonts are scaled for the density of the screen the dialog is on, as the
// system scales a dialog that knows densities, and follow it to a screen of another density.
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
  // The density the dialog is laid out for.
  int Dpi() const { return dpi_; }
  // Lays the dialog out for `dpi` dots per inch, keeping its top-left corner.
  void FitToDpi(int dpi);

  // The window's messages.
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  ModalDialog(HWND owner, std::string_view caption, int clientWidth, int clientHeight, int fontPx,
              bool bold);
  // Controls at their boxes from the shared layout (96-dpi measures), in the dialog's font.
  // Buttons take the focus in the order they are added.
  HWND AddButton(const dialog_layout::Box& box, std::string_view text,
                 std::function<void()> onClick);
  // A label in the dialog's font, or in a face of its own `fontPx` high (at 96 dpi). A label made
  // empty grows with the text it is given later.
  HWND AddLabel(HWND parent, const dialog_layout::Box& box, std::string_view text, int fontPx = 0);
  // A frame with a raised bevel one pixel wide; it takes no focus.
  HWND AddPanel(const dialog_layout::Box& box);
  // Sets a label's text and resizes the label to it, growing to the right from its left edge.
  static void SetLabelText(HWND label, std::string_view text);

 private:
  // The keys that IsDialogMessageW would answer otherwise than the dialogs do: Enter with Shift,
  // Ctrl or Alt presses nothing, and Tab, Shift+Tab and the arrow keys move the focus through the
  // buttons in tab order without giving the focused one the default button's frame (which
  // IsDialogMessageW's Tab does, while its arrows would stop on the labels too). True when `msg`
  // was one of them.
  bool FilterKey(const MSG& msg);

  // The outer rectangle of the client size at the current density, at the origin.
  RECT Outer() const;
  // The font `fontPx` high at 96 dpi (0: the dialog's), made for the current density.
  HFONT Font(int fontPx);
  // Puts `control` at `box` scaled for the current density.
  void Place(HWND control, const dialog_layout::Box& box) const;

  HWND hwnd_ = nullptr;
  int dpi_;
  int clientWidth_, clientHeight_;  // at 96 dpi
  int fontPx_;
  bool bold_;
  struct Face {
    int fontPx;
    std::unique_ptr<GameFont> font;
  };
  std::vector<Face> fonts_;  // the dialog's first, then the labels' own
  struct Control {
    HWND hwnd;
    dialog_layout::Box box;
    int fontPx;
    bool grows;
  };
  std::vector<Control> controls_;
  struct Button {
    HWND hwnd;
    std::function<void()> onClick;
  };
  std::vector<Button> buttons_;
  bool shown_ = false;
};

}  // namespace porune
