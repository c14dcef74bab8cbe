// The no-moves dialog: says that no moves are left and lets the player play again (1) or quit (2).
#pragma once

#include "modal_dialog.h"
#include "window_parts.h"

namespace porune {

class TOverDlg : public ModalDialog, public OverQuestion {
 public:
  TOverDlg();

  int Label1, Button1, Button2;

  void Button1Click();
  void Button2Click();

  // The rules ask through it.
  int ShowModal() override { return ModalDialog::ShowModal(); }
};

// The one no-moves dialog of the program, made at start-up.
extern TOverDlg* OverDlg;

}  // namespace porune
