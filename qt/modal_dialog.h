// What both of the game's dialogs share: a fixed client size, a title bar without buttons, the
// game's face, and a modal showing that always yields 1 (play again) or 2 (anything else).
// The first showing is centred on the screen; later showings come back where the dialog was
// left. Each showing starts with the focus on the dialog's first button. Escape does nothing;
// Enter presses the button that has the focus, unless Shift, Ctrl or Alt is held.
#pragma once

#include <QDialog>

#include "dialog_layout.h"

class QPushButton;

namespace porune {

// Places a control at its box from the shared dialog layout.
void SetBox(QWidget* control, const dialog_layout::Box& box);

class ModalDialog : public QDialog {
  Q_OBJECT

 public:
  // Disables the other windows, shows the dialog and runs its loop until a button, a close
  // request or the end of the program ends it. Returns mrOk (1) or mrCancel (2).
  int ShowModal();

 protected:
  ModalDialog(QWidget* parent, const QString& caption, int clientWidth, int clientHeight,
              const QFont& font);
  // The button that takes the focus at each showing.
  void SetFirstButton(QPushButton* button) { first_ = button; }

  void reject() override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPushButton* first_ = nullptr;
  bool shown_ = false;
};

}  // namespace porune
