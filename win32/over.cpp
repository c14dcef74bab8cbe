/*
 * Fills the dialog with a message and two buttons, whose handlers set ModalResult and thereby end
 * the loop in ShowModal.
 */
#include "over.h"

#include "board.h"
#include "texts.h"

namespace porune {

TOverDlg* OverDlg = nullptr;

using namespace dialog_layout;

TOverDlg::TOverDlg(HWND owner)
    : ModalDialog(owner, texts::kOverCaption, kOverWidth, kOverHeight, kOverFontPx, false) {
  Label1 = AddLabel(Handle(), kNoMovesLabel, texts::kNoMoves, kNoMovesFontPx);
  // Added first, so it has the focus at each showing and Enter chooses it.
  Button1 = AddButton(kOnceMoreButton, texts::kOnceMore, [this] { Button1Click(); });
  Button2 = AddButton(kQuitButton, texts::kQuit, [this] { Button2Click(); });
}

void TOverDlg::Button1Click() {
  ModalResult = mrOk;
}

void TOverDlg::Button2Click() {
  ModalResult = mrCancel;
}

}  // namespace porune
