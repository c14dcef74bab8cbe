#include "startup.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>
#include <utility>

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
  // The dialogs are built once the first board is on the screen, when the program first has
  // nothing else to do; should the game ask for one before that, they are built then. Their
  // windows, controls and fonts are a good part of start-up, and no one sees them sooner.
  std::unique_ptr<TOverDlg> over;
  std::unique_ptr<THintDlg> hint;
  form->OnDialogsNeeded = [&] {
    over = std::make_unique<TOverDlg>(form->Handle());
    OverDlg = over.get();
    hint = std::make_unique<THintDlg>(form->Handle());
    HintDlg = hint.get();
    PORUNE_STARTUP_MARK("dialogs built");
  };

  form->Show();
  PORUNE_STARTUP_MARK("shown");
  MSG msg;
  for (;;) {
    // An empty queue after the first board's tick means its painting is done and, the thread
    // being idle, on its way to the screen.
    if (form->OnDialogsNeeded && form->BoardDrawn() &&
        !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      std::exchange(form->OnDialogsNeeded, nullptr)();
    }
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) break;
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
