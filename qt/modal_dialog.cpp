#include "modal_dialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include "board.h"

namespace porune {

void SetBox(QWidget* control, const dialog_layout::Box& box) {
  control->setGeometry(box.left, box.top, box.width, box.height);
}

ModalDialog::ModalDialog(QWidget* parent, const QString& caption, int clientWidth, int clientHeight,
                         const QFont& font)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(caption);
  setFixedSize(clientWidth, clientHeight);
  setFont(font);
  setModal(true);
}

int ModalDialog::ShowModal() {
  if (!shown_) {
    shown_ = true;
    for (QPushButton* button : findChildren<QPushButton*>())
      button->installEventFilter(this);
    const QScreen* screen = parentWidget() != nullptr && parentWidget()->screen() != nullptr
                                ? parentWidget()->screen()
                                : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      QRect area(QPoint(0, 0), size());
      area.moveCenter(screen->availableGeometry().center());
      move(area.topLeft());
    }
  }
  if (first_ != nullptr) first_->setFocus(Qt::OtherFocusReason);
  setResult(mrNone);
  exec();
  // The loop also ends when the program is asked to end; the dialog then goes away as well.
  if (isVisible()) hide();
  return result() == mrOk ? mrOk : mrCancel;
}

// A close request, from the window system or otherwise, counts as quitting.
void ModalDialog::reject() {
  done(mrCancel);
}

void ModalDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();  // neither dialog has a cancel button
    return;
  }
  QDialog::keyPressEvent(event);
}

// A button presses itself on Enter whatever modifiers are held; only a plain Enter counts here.
bool ModalDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace porune
