#include "startup.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>

#include "desktop.h"
#include "hint.h"
#include "over.h"
#include "sound_thread.h"
#include "startup_marks.h"
#include "texts.h"
#include "unit1.h"

namespace porune {

namespace {

// How long the end waits for the sound thread to finish what it was handed.
constexpr unsigned kEndWaitMs = 300;

}  // namespace

OverQuestion* ProgramOverQuestion() {
  return OverDlg;
}

HintQuestion* ProgramHintQuestion() {
  return HintDlg;
}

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
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }

  HintDlg = nullptr;
  OverDlg = nullptr;
  hint.reset();
  over.reset();
  form.reset();
  // The end waits a moment for the sound thread to finish what it was handed (a long sound's
  // close still under way), so that the process does not unload the sound libraries under it,
  // which under Wine can crash the process on its way out. A thread that a stalled sound system
  // holds is left behind: the process ends without it.
  SoundThreadDone(kEndWaitMs);
  return 0;
}

}  // namespace porune
