// A dialog of the page shown modally: while it is up the page takes no other input, the tick
// goes on, and ShowModal() returns the result a button handler set. Controls are placed by the
// shared dialog measures, in CSS pixels.
#pragma once

#include <string_view>
#include <vector>

#include "dialog_layout.h"

namespace porune {

class ModalDialog {
 public:
  ModalDialog(int id, const char* caption, int width, int height, int fontPx, bool bold);
  ModalDialog(const ModalDialog&) = delete;
  ModalDialog& operator=(const ModalDialog&) = delete;
  virtual ~ModalDialog() = default;

  // Shows the dialog with the focus on its first button and waits for a result (1 or 2).
  int ShowModal();
  // A button of this dialog was pressed.
  void Click(int control);

  int ModalResult = 0;

  // The controls, made by the dialog that derives from this one (and by AddHintControls).
  using Box = dialog_layout::Box;
  int AddPanel(const Box& box);
  // A label in `parent` (0: the dialog); `fontPx` 0 takes the dialog's font.
  int AddLabel(int parent, const Box& box, const char* text, int fontPx = 0);
  int AddButton(const Box& box, const char* text, void (*handler)(ModalDialog&));

 protected:
  void SetText(int control, std::string_view text);

 private:
  int id_;
  int nextControl_ = 1;
  int firstButton_ = 0;
  std::vector<std::pair<int, void (*)(ModalDialog&)>> handlers_;
};

// The dialog with `id`, for the page's button presses.
ModalDialog* DialogById(int id);

}  // namespace porune
