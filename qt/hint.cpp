#include "hint.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "board.h"
#include "dialog_layout.h"
#include "texts.h"
#include "ui_font.h"

namespace porune {

THintDlg* HintDlg = nullptr;

using namespace dialog_layout;

namespace {

QFrame* MakePanel(QWidget* parent, const Box& box) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  SetBox(panel, box);
  return panel;
}

// A label at its place and size; the number labels grow to the right as their text changes.
QLabel* MakeLabel(QWidget* parent, const Box& box, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetBox(label, box);
  return label;
}

}  // namespace

THintDlg::THintDlg(QWidget* parent)
    : ModalDialog(parent, QString::fromUtf8(texts::kHintCaption), kHintWidth, kHintHeight,
                  GameFont(kHintFontPx, true)) {
  const QString across = QString::fromUtf8(texts::kAcross);
  const QString down = QString::fromUtf8(texts::kDown);

  Panel1 = MakePanel(this, kPanel1);
  Label1 = MakeLabel(Panel1, kAcrossLabel, across);
  X1 = MakeLabel(Panel1, kX1, QString());
  Label3 = MakeLabel(Panel1, kDownLabel, down);
  Y1 = MakeLabel(Panel1, kY1, QString());

  Button1 = new QPushButton(QString::fromUtf8(texts::kOk), this);
  SetBox(Button1, kHintButton);

  Panel2 = MakePanel(this, kPanel2);
  Label2 = MakeLabel(Panel2, kAcrossLabel, across);
  X2 = MakeLabel(Panel2, kX2, QString());
  Label4 = MakeLabel(Panel2, kDownLabel, down);
  Y2 = MakeLabel(Panel2, kY2, QString());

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
  target->setText(text);
  target->adjustSize();
}

void THintDlg::Button1Click() {
  done(mrCancel);
}

}  // namespace porune
