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
  explicit THintDlg(HWND owner);

  HWND Panel1;
  HWND Label1;
  HWND Label3;
  HWND Button1;
  HWND X1;
  HWND Y1;
  HWND Panel2;
  HWND Label2;
  HWND Label4;
  HWND X2;
  HWND Y2;

  // Sets one number label's text (UTF-8); the label widens to the right to fit it.
  void SetCaption(HintLabel label, std::string_view text) override;

  void Button1Click();

  // The rules ask through it.
  int ShowModal() override { return ModalDialog::ShowModal(); }
};

// The one hint dialog of the program, made at start-up.
extern THintDlg* HintDlg;

}  // namespace porune
