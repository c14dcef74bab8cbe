// The no-moves dialog: says that no moves are left and lets the player play again (1) or quit (2).
#pragma once

#include "modal_dialog.h"
#include "window_parts.h"

class QLabel;
class QPushButton;

namespace porune {

class TOverDlg : public ModalDialog, public OverQuestion {
  Q_OBJECT

 public:
  explicit TOverDlg(QWidget* parent = nullptr);

  QLabel* Label1;
  QPushButton* Button1;
  QPushButton* Button2;

  void Button1Click();
  void Button2Click();

  // The rules ask through it.
  int ShowModal() override { return ModalDialog::ShowModal(); }
};

// The one no-moves dialog of the program, made at start-up.
extern TOverDlg* OverDlg;

}  // namespace porune
