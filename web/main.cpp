// Start-up of the web edition: the main window, then the no-moves dialog and the hint dialog, as
// on the desktop. A picture or sound that cannot be opened shows its error in the page, and no
// game starts.
#include <string>

#include "application.h"
#include "hint.h"
#include "over.h"
#include "page.h"
#include "unit1.h"

namespace porune {

OverQuestion* ProgramOverQuestion() {
  return OverDlg;
}

HintQuestion* ProgramHintQuestion() {
  return HintDlg;
}

}  // namespace porune

int main() {
  using namespace porune;
  // They live as long as the page.
  auto* form = new TForm1();
  App.Yield();  // the start goes in steps, each a task of its own, so that none holds the page up
  std::string error;
  if (!form->Open(error)) {
    porune_page_error(error.c_str());
    return 1;
  }
  // Then the dialogs, each in a step of its own.
  App.Yield();
  OverDlg = new TOverDlg();
  App.Yield();
  HintDlg = new THintDlg();
  App.Yield();
  form->Show();
  return 0;
}
