// Start-up of the web edition: the main window (the no-moves dialog and the hint dialog are made
// when first shown). A picture or sound that cannot be opened shows its error in the page, and no
// game starts.
#include <string>

#include "application.h"
#include "page.h"
#include "unit1.h"

int main() {
  using namespace porune;
  // It lives as long as the page.
  auto* form = new TForm1();
  App.Yield();  // the start goes in steps, each a task of its own, so that none holds the page up
  std::string error;
  if (!form->Open(error)) {
    porune_page_error(error.c_str());
    return 1;
  }
  App.Yield();
  form->Show();
  return 0;
}
