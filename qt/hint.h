// The hint dialog: the column and row of both tiles of a removable pair, as the frame strips
// number them. It always answers 2, which nobody uses.
#pragma once

#include <string_view>

#include "host.h"
#include "modal_dialog.h"
#include "window_parts.h"

class QFrame;
class QLabel;
class QPushButton;

namespace porune {

class THintDlg : public ModalDialog, public HintQuestion {
  Q_OBJECT

 public:
  explicit THintDlg(QWidget* parent = nullptr);

  QFrame* Panel1;
  QLabel* Label1;
  QLabel* Label3;
  QPushButton* Button1;
  QLabel* X1;
  QLabel* Y1;
  QFrame* Panel2;
  QLabel* Label2;
  QLabel* Label4;
  QLabel* X2;
  QLabel* Y2;

  // Sets one number label's text (UTF-8); the label widens to the right to fit it.
  void SetCaption(HintLabel label, std::string_view text) override;

  void Button1Click();

  // The rules ask through it.
  int ShowModal() override { return ModalDialog::ShowModal(); }
};

// The one hint dialog of the program, made at start-up.
extern THintDlg* HintDlg;

}  // namespace porune
