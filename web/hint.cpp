/*
 * Builds the hint dialog from two like panels and fills in their numbers. The constructor keeps
 * the control ids that the Add calls return, and SetCaption picks among the four number labels by
 * them.
 */
#include "hint.h"

#include "board.h"
#include "texts.h"

namespace porune {

THintDlg* HintDlg = nullptr;

using namespace dialog_layout;

THintDlg::THintDlg()
    : ModalDialog(2, texts::kHintCaption, kHintWidth, kHintHeight, kHintFontPx, true) {
  Panel1 = AddPanel(kPanel1);
  Label1 = AddLabel(Panel1, kAcrossLabel, texts::kAcross);
  // The number labels start empty; SetCaption fills them.
  X1 = AddLabel(Panel1, kX1, "");
  Label3 = AddLabel(Panel1, kDownLabel, texts::kDown);
  Y1 = AddLabel(Panel1, kY1, "");

  Button1 = AddButton(kHintButton, texts::kOk,
                      [](ModalDialog& d) { static_cast<THintDlg&>(d).Button1Click(); });

  Panel2 = AddPanel(kPanel2);
  Label2 = AddLabel(Panel2, kAcrossLabel, texts::kAcross);
  X2 = AddLabel(Panel2, kX2, "");
  Label4 = AddLabel(Panel2, kDownLabel, texts::kDown);
  Y2 = AddLabel(Panel2, kY2, "");
}

void THintDlg::SetCaption(HintLabel label, std::string_view text) {
  SetText(HintLabelControl(label, X1, Y1, X2, Y2), text);
}

void THintDlg::Button1Click() {
  // Any result other than 0 ends the wait in ShowModal().
  ModalResult = mrCancel;
}

}  // namespace porune
