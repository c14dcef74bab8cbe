/*
 * Builds the no-moves dialog from the shared layout boxes and texts, then ties each button to a
 * handler. A handler ends the modal loop through done(), with mrOk to play again or mrCancel to
 * quit, and that code is what ShowModal() yields.
 */
#include "over.h"

#include <QLabel>
#include <QPushButton>

#include "board.h"
#include "dialog_layout.h"
#include "texts.h"
#include "ui_font.h"

namespace porune {

TOverDlg* OverDlg = nullptr;

using namespace dialog_layout;

TOverDlg::TOverDlg(QWidget* parent)
    : ModalDialog(parent, QString::fromUtf8(texts::kOverCaption), kOverWidth, kOverHeight,
                  GameFont(kOverFontPx)) {
  Label1 = new QLabel(QString::fromUtf8(texts::kNoMoves), this);
  Label1->setFont(GameFont(kNoMovesFontPx));
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetBox(Label1, kNoMovesLabel);

  Button1 = new QPushButton(QString::fromUtf8(texts::kOnceMore), this);
  SetBox(Button1, kOnceMoreButton);
  Button2 = new QPushButton(QString::fromUtf8(texts::kQuit), this);
  SetBox(Button2, kQuitButton);
  // Button1 is also the first button, so Enter right after a showing plays again.
  setTabOrder(Button1, Button2);
  SetFirstButton(Button1);

  connect(Button1, &QPushButton::clicked, this, &TOverDlg::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TOverDlg::Button2Click);
}

void TOverDlg::Button1Click() {
  done(mrOk);
}

void TOverDlg::Button2Click() {
  done(mrCancel);
}

}  // namespace porune
