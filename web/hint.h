// The hint dialog: the column and row of both tiles of a removable pair, as the frame strips
// number them. It always answers 2, which nobody uses.
#pragma once

#include <string_view>

#include "host.h"
#include "modal_dialog.h"
#include "window_parts.h"

namespace porune {

class THintDlg : public ModalDialog, public HintQuestion {
 public:
  THintDlg();

  int Panel1, Label1, Label3, Button1, X1, Y1;
  int Panel2, Label2, Label4, X2, Y2;

  // Sets one number label's text (UTF-8); the label widens to the right to fit it.
  void SetCaption(HintLabel label, std::string_view text) override;

  void Button1Click();

  // The rules ask through it.
  int ShowModal() override { return ModalDialog::ShowModal(); }
};

// The one hint dialog of the program, made at start-up.
extern THintDlg* HintDlg;

}  // namespace porune
