/*
 * Tells the player that no move is left and turns the answer into the dialog's result: mrOk for
 * another game, mrCancel for quitting. The handlers only close the dialog with that result.
 */
#include "over.h"

#include <QLabel>
#include <QPushButton>

#include "board.h"
#include "ui_font.h"

namespace porune {

TOverDlg* OverDlg = nullptr;

TOverDlg::TOverDlg(QWidget* parent)
    : ModalDialog(parent, QStringLiteral("ポルネ"), 231, 138, GameFont(12)) {
  Label1 = new QLabel(QStringLiteral("手詰まりです"), this);
  // Overrides, for this label alone, the size 12 font handed to the base class.
  Label1->setFont(GameFont(32));
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label1->setGeometry(30, 22, 177, 33);

  Button1 = new QPushButton(QStringLiteral("もう１回"), this);
  Button1->setGeometry(28, 87, 75, 25);
  Button2 = new QPushButton(QStringLiteral("終了"), this);
  Button2->setGeometry(126, 87, 75, 25);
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
