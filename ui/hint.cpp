/*
 * Shows a hint as two pairs of numbers, one pair per panel, each with an across and a down value.
 * The constructor leaves the number labels empty, so SetCaption has to fill all four for a
 * complete hint. Qt's parent links own the widgets, so nothing here deletes them.
 */
#include "hint.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "board.h"
#include "ui_font.h"

namespace porune {

THintDlg* HintDlg = nullptr;

namespace {

QFrame* MakePanel(QWidget* parent, int left, int top) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setGeometry(left, top, 193, 57);
  return panel;
}

// A label at its place and size; the number labels grow to the right as their text changes.
QLabel* MakeLabel(QWidget* parent, int left, int top, int width, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(left, top, width, 19);
  return label;
}

}  // namespace

THintDlg::THintDlg(QWidget* parent)
    : ModalDialog(parent, QStringLiteral("ヒント"), 209, 184, GameFont(19, true)) {
  const QString across = QStringLiteral("横");
  const QString down = QStringLiteral("縦");

  Panel1 = MakePanel(this, 8, 8);
  Label1 = MakeLabel(Panel1, 20, 20, 21, across);
  // Positions count from the panel's corner: with Panel1 at (8, 8), this label lands at (53, 26)
  // in the dialog.
  X1 = MakeLabel(Panel1, 45, 18, 8, QString());
  Label3 = MakeLabel(Panel1, 99, 20, 21, down);
  Y1 = MakeLabel(Panel1, 124, 21, 8, QString());

  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setGeometry(57, 147, 80, 25);

  Panel2 = MakePanel(this, 9, 76);
  Label2 = MakeLabel(Panel2, 20, 20, 21, across);
  X2 = MakeLabel(Panel2, 45, 18, 8, QString());
  Label4 = MakeLabel(Panel2, 99, 20, 21, down);
  Y2 = MakeLabel(Panel2, 123, 21, 8, QString());

  SetFirstButton(Button1);
  connect(Button1, &QPushButton::clicked, this, &THintDlg::Button1Click);
}

void THintDlg::SetCaption(HintLabel label, const QString& text) {
  QLabel* target = nullptr;
  switch (label) {
    case HintLabel::X1:
      target = X1;
      break;
    case HintLabel::Y1:
      target = Y1;
      break;
    case HintLabel::X2:
      target = X2;
      break;
    case HintLabel::Y2:
      target = Y2;
      break;
  }
  // A value without a case above would leave target null here, so a new HintLabel needs its own
  // case.
  target->setText(text);
  // Refits the label to its text; at the initial width of 8 a longer number would be cut off.
  target->adjustSize();
}

void THintDlg::Button1Click() {
  done(mrCancel);
}

}  // namespace porune
