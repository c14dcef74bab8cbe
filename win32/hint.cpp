/*
 * Builds the hint dialog on ModalDialog: HintLabelControl picks which of four number labels takes
 * a text, and the button's handler sets ModalResult, which ends the running ShowModal loop.
 */
#include "hint.h"

#include "board.h"
#include "dialog_layout.h"
#include "texts.h"

namespace porune {

THintDlg* HintDlg = nullptr;

using namespace dialog_layout;

THintDlg::THintDlg(HWND owner)
    : ModalDialog(owner, texts::kHintCaption, kHintWidth, kHintHeight, kHintFontPx, true) {
  AddHintControls(*this, [this] { Button1Click(); });
}

void THintDlg::SetCaption(HintLabel label, std::string_view text) {
  const HWND target = dialog_layout::HintLabelControl(label, X1, Y1, X2, Y2);
  SetLabelText(target, text);
}

void THintDlg::Button1Click() {
  ModalResult = mrCancel;
}

}  // namespace porune
