/*
 * Builds the no-moves dialog, whose two buttons differ only in the result they set; that result
 * ends ShowModal() and tells its caller the choice.
 */
#include "over.h"

#include "board.h"
#include "texts.h"

namespace porune {

TOverDlg* OverDlg = nullptr;

using namespace dialog_layout;

TOverDlg::TOverDlg()
    : ModalDialog(1, texts::kOverCaption, kOverWidth, kOverHeight, kOverFontPx, false) {
  Label1 = AddLabel(0, kNoMovesLabel, texts::kNoMoves, kNoMovesFontPx);
  // Added before the quit button, so it has the focus whenever the dialog is shown.
  Button1 = AddButton(kOnceMoreButton, texts::kOnceMore,
                      [](ModalDialog& d) { static_cast<TOverDlg&>(d).Button1Click(); });
  Button2 = AddButton(kQuitButton, texts::kQuit,
                      [](ModalDialog& d) { static_cast<TOverDlg&>(d).Button2Click(); });
}

void TOverDlg::Button1Click() {
  ModalResult = mrOk;
}

void TOverDlg::Button2Click() {
  ModalResult = mrCancel;
}

}  // namespace porune
