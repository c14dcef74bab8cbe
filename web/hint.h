// The hint dialog: the column and row of both tiles of a removable pair, as the frame strips
// number them. It always answers 2, which nobody uses.
#pragma once

#include <string_view>

#include "hint_controls.h"
#include "host.h"
#include "modal_dialog.h"

namespace porune {

class THintDlg : public ModalDialog {
 public:
  THintDlg();

  int Panel1, Label1, Label3, Button1, X1, Y1;
  int Panel2, Label2, Label4, X2, Y2;

  // Sets one number label's text (UTF-8); the label widens to the right to fit it.
  void SetCaption(HintLabel label, std::string_view text);

  void Button1Click();

 private:
  // Makes the controls with the dialog's own AddPanel, AddLabel and AddButton.
  template <class Dialog, class Handler>
  friend void dialog_layout::AddHintControls(Dialog& d, Handler onOk);
};

// The one hint dialog of the program, made at start-up.
extern THintDlg* HintDlg;

}  // namespace porune
