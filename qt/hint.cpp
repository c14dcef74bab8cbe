/*
 * Builds the hint dialog from fixed layout boxes and fills in its numbers. The constructor makes
 * both tile panels with empty number labels, so SetCaption must run for all four before ShowModal
 * has a pair to show. The button's click then ends the modal loop.
 */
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

// A label at its place and size; the number labels grow to the right as their text changes.
QLabel* MakeLabel(QWidget* parent, const Box& box, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetBox(label, box);
  return label;
}

// One tile's panel: "across" and the column number, then "down" and the row number.
void MakeTilePanel(QWidget* parent, const Box& box, const Box& xBox, const Box& yBox,
                   QFrame*& panel, QLabel*& acrossLabel, QLabel*& x, QLabel*& downLabel,
                   QLabel*& y) {
  panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  SetBox(panel, box);
  // Children of the panel, so their boxes count from its corner and one kAcrossLabel box serves
  // both panels.
  acrossLabel = MakeLabel(panel, kAcrossLabel, QString::fromUtf8(texts::kAcross));
  x = MakeLabel(panel, xBox, QString());
  downLabel = MakeLabel(panel, kDownLabel, QString::fromUtf8(texts::kDown));
  y = MakeLabel(panel, yBox, QString());
}

}  // namespace

THintDlg::THintDlg(QWidget* parent)
    : ModalDialog(parent, QString::fromUtf8(texts::kHintCaption), kHintWidth, kHintHeight,
                  GameFont(kHintFontPx, true)) {
  // Label1 and Label3 go to the first tile, Label2 and Label4 to the second.
  MakeTilePanel(this, kPanel1, kX1, kY1, Panel1, Label1, X1, Label3, Y1);
  Button1 = new QPushButton(QString::fromUtf8(texts::kOk), this);
  SetBox(Button1, kHintButton);
  MakeTilePanel(this, kPanel2, kX2, kY2, Panel2, Label2, X2, Label4, Y2);

  SetFirstButton(Button1);
  connect(Button1, &QPushButton::clicked, this, &THintDlg::Button1Click);
}

void THintDlg::SetCaption(HintLabel label, std::string_view text) {
  QLabel* const target = dialog_layout::HintLabelControl(label, X1, Y1, X2, Y2);
  // The length is passed because a string_view need not end in a zero byte.
  target->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  // Without this the label would keep its old size and cut off a longer text.
  target->adjustSize();
}

void THintDlg::Button1Click() {
  done(mrCancel);
}

}  // namespace porune
