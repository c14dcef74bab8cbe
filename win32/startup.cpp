/*
 * Builds the main window, then the two dialogs on its handle, and pumps messages until the loop
 * ends. OverDlg and HintDlg only point at objects owned here, so they are set just while those
 * objects exist. Teardown runs backwards: the pointers, the dialogs, then the window.
 */
#include "startup.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>

#include "desktop.h"
#include "hint.h"
#include "over.h"
#include "startup_marks.h"
#include "texts.h"
#include "unit1.h"

namespace porune {

int RunGame() {
  PORUNE_STARTUP_MARK("entry");
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  PORUNE_STARTUP_MARK("common controls");

  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>();
  } catch (const SoundError& error) {
    ShowErrorBox(nullptr, texts::kGameName,
                 std::string(texts::kSoundOpenFailed) + "\n\n" + error.what());
    return 1;
  }
  PORUNE_STARTUP_MARK("main window built");
  auto over = std::make_unique<TOverDlg>(form->Handle());
  OverDlg = over.get();
  auto hint = std::make_unique<THintDlg>(form->Handle());
  HintDlg = hint.get();
  PORUNE_STARTUP_MARK("dialogs built");

  form->Show();
  PORUNE_STARTUP_MARK("shown");
  MSG msg;
  // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }

  HintDlg = nullptr;
  OverDlg = nullptr;
  hint.reset();
  over.reset();
  form.reset();
  return 0;
}

}  // namespace porune
