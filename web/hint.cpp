/*
 * Builds the hint dialog's controls once, then fills its number labels and turns the button press
 * into a modal result.
 */
#include "hint.h"

#include "board.h"
#include "texts.h"

namespace porune {

THintDlg* HintDlg = nullptr;

using namespace dialog_layout;

THintDlg::THintDlg()
    : ModalDialog(2, texts::kHintCaption, kHintWidth, kHintHeight, kHintFontPx, true) {
  // Button handlers are stored as plain function pointers, so the lambda captures nothing and gets
  // its dialog as the argument.
  AddHintControls(*this, [](ModalDialog& d) { static_cast<THintDlg&>(d).Button1Click(); });
}

void THintDlg::SetCaption(HintLabel label, std::string_view text) {
  SetText(HintLabelControl(label, X1, Y1, X2, Y2), text);
}

void THintDlg::Button1Click() {
  ModalResult = mrCancel;
}

}  // namespace porune
