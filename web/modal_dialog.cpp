/*
 * Shows dialogs that live in the page and brings their button presses back to C++. Each dialog
 * registers itself under its id; a press enters at porune_dialog_click, finds the dialog by that
 * id and runs the handler, whose ModalResult lets the suspended ShowModal return.
 */
#include "modal_dialog.h"

#include <emscripten.h>

#include <string>

#include "application.h"
#include "page.h"

namespace porune {

namespace {

// Created on first use, so it is ready whenever the first dialog is constructed. It does not own
// the dialogs.
std::vector<ModalDialog*>& Dialogs() {
  static std::vector<ModalDialog*> dialogs;
  return dialogs;
}

}  // namespace

ModalDialog::ModalDialog(int id, const char* caption, int width, int height, int fontPx, bool bold)
    : id_(id) {
  porune_dialog_create(id, caption, width, height, fontPx, bold);
  // Grows to fit the id and leaves gaps null: id 2 registered first gives three entries, of which
  // 0 and 1 are null.
  if (Dialogs().size() <= static_cast<std::size_t>(id)) Dialogs().resize(id + 1u, nullptr);
  Dialogs()[static_cast<std::size_t>(id)] = this;
}

ModalDialog* DialogById(int id) {
  if (id < 0 || static_cast<std::size_t>(id) >= Dialogs().size()) return nullptr;
  return Dialogs()[static_cast<std::size_t>(id)];
}

int ModalDialog::AddPanel(const Box& box) {
  // Ids count from 1 within each dialog, since 0 as a parent means the dialog itself.
  const int control = nextControl_++;
  porune_dialog_panel(id_, control, box.left, box.top, box.width, box.height);
  return control;
}

int ModalDialog::AddLabel(int parent, const Box& box, const char* text, int fontPx) {
  const int control = nextControl_++;
  porune_dialog_label(id_, control, parent, box.left, box.top, box.width, box.height, text, fontPx);
  return control;
}

int ModalDialog::AddButton(const Box& box, const char* text, void (*handler)(ModalDialog&)) {
  const int control = nextControl_++;
  porune_dialog_button(id_, control, box.left, box.top, box.width, box.height, text);
  handlers_.emplace_back(control, handler);
  if (firstButton_ == 0) firstButton_ = control;
  return control;
}

void ModalDialog::SetText(int control, std::string_view text) {
  // A string_view need not end in a zero byte, which the page's function expects; the copy adds
  // it.
  porune_dialog_text(id_, control, std::string(text).c_str());
}

int ModalDialog::ShowModal() {
  // Clears the result of the last showing, which would otherwise end the wait at once.
  ModalResult = 0;
  App.BeginModal();
  // The first button in tab order takes the focus at every showing.
  porune_dialog_show(id_, firstButton_);
  // A wake without a result leads back into waiting.
  while (ModalResult == 0)
    porune_dialog_wait(id_);
  porune_dialog_hide(id_);
  App.EndModal();
  return ModalResult;
}

void ModalDialog::Click(int control) {
  for (const auto& [button, handler] : handlers_) {
    if (button == control) handler(*this);
  }
  if (ModalResult != 0) porune_dialog_wake(id_);
}

}  // namespace porune

extern "C" EMSCRIPTEN_KEEPALIVE void porune_dialog_click(int dialog, int control) {
  if (porune::ModalDialog* d = porune::DialogById(dialog)) d->Click(control);
}
