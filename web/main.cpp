// Start-up of the web edition: the main window, then the no-moves dialog and the hint dialog, as
// on the desktop. A sound that cannot be opened shows its error in the page, and no game starts.
#include <string>

#include "hint.h"
#include "over.h"
#include "page.h"
#include "unit1.h"

int main() {
  using namespace porune;
  // They live as long as the page.
  auto* form = new TForm1();
  std::string error;
  if (!form->Open(error)) {
    porune_page_error(error.c_str());
    return 1;
  }
  OverDlg = new TOverDlg();
  HintDlg = new THintDlg();
  form->Show();
  return 0;
}
