// Both dialogs shown modally the way the game shows them: their results for every way they end,
// their keys, their place, the main window shut off while they are up, and the hint's labels.
#include <string>
#include <vector>

#include "form_fixture.h"

namespace porune::testing {
namespace {

// The rectangle is in screen coordinates for dialogs and for the labels inside them alike, so the
// tests can compare any two of them directly.
RECT Place(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return r;
}

TEST_F(FormTest, NoMovesDialogAnswersOneOnlyForOnceMore) {
  struct Case {
    const char* what;
    std::function<void()> act;
    int result;
  };
  // The cases share one dialog object, so each must find the focus back on the first button:
  // "Right, Enter" answers mrCancel only if the Tab of the case before it left no trace.
  const Case cases[] = {
      {"once more", [] { OverDlg->Button1Click(); }, mrOk},
      {"quit", [] { OverDlg->Button2Click(); }, mrCancel},
      {"button clicked", [] { SendMessageW(OverDlg->Button1, BM_CLICK, 0, 0); }, mrOk},
      {"close request", [] { PostMessageW(OverDlg->Handle(), WM_CLOSE, 0, 0); }, mrCancel},
      {"Enter at once", [] { PressKey(VK_RETURN); }, mrOk},
      {"Tab, Enter",
       [] {
         PressKey(VK_TAB);
         PressKey(VK_RETURN);
       },
       mrCancel},
      {"Right, Enter",
       [] {
         PressKey(VK_RIGHT);
         PressKey(VK_RETURN);
       },
       mrCancel},
      {"Right, Right, Enter: the focus wraps past the label",
       [] {
         // With two buttons the first Right reaches Button2 and the second comes round to Button1,
         // so Enter answers mrOk.
         PressKey(VK_RIGHT);
         PressKey(VK_RIGHT);
         PressKey(VK_RETURN);
       },
       mrOk},
      {"Up, Enter",
       [] {
         PressKey(VK_UP);
         PressKey(VK_RETURN);
       },
       mrCancel},
      {"Tab, Shift+Tab, Enter",
       [] {
         PressKey(VK_TAB);
         PressKey(VK_TAB, VK_SHIFT);
         PressKey(VK_RETURN);
       },
       mrOk},
  };
  form->Show();
  for (const Case& c : cases) {
    // The action has to be registered first, since ShowModal does not return until something
    // inside its own loop ends the dialog.
    WhenShown(*OverDlg, c.act);
    EXPECT_EQ(OverDlg->ShowModal(), c.result) << c.what;
    EXPECT_FALSE(IsWindowVisible(OverDlg->Handle())) << c.what;
  }
}

TEST_F(FormTest, EscapeAndModifiedEnterPressNothing) {
  form->Show();
  // Goes to 1 in the first dialog and 2 in the second, which also proves that both delayed checks
  // ran.
  int stillUp = 0;
  WhenShown(*OverDlg, [&] {
    PressKey(VK_ESCAPE);
    PressKey(VK_RETURN, VK_SHIFT);
    PressKey(VK_RETURN, VK_CONTROL);
    // That a key does nothing gives no state to wait for, so the loop gets 100 ms to deliver the
    // keys before the check.
    After(100, [&] {
      if (IsWindowVisible(OverDlg->Handle()) && OverDlg->ModalResult == mrNone) ++stillUp;
      OverDlg->Button2Click();
    });
  });
  EXPECT_EQ(OverDlg->ShowModal(), mrCancel);
  EXPECT_EQ(stillUp, 1);

  WhenShown(*HintDlg, [&] {
    PressKey(VK_ESCAPE);
    After(100, [&] {
      if (IsWindowVisible(HintDlg->Handle())) ++stillUp;
      PressKey(VK_RETURN);  // OK has the focus
    });
  });
  EXPECT_EQ(HintDlg->ShowModal(), mrCancel);
  EXPECT_EQ(stillUp, 2);
}

// Neither dialog has a default button: a button that takes the focus gets no default frame.
TEST_F(FormTest, TheFocusMovesWithoutMakingAButtonTheDefault) {
  const auto anyDefault = [] {
    for (HWND button : {OverDlg->Button1, OverDlg->Button2}) {
      // The button type is a number in the low style bits, not a flag, so it is masked out and
      // compared whole.
      if ((GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON) return true;
    }
    return false;
  };
  form->Show();
  std::vector<bool> defaults;
  WhenShown(*OverDlg, [&] {
    defaults.push_back(anyDefault());
    PressKey(VK_TAB);
    // The key takes effect only when the loop handles it, so the next sample waits until the focus
    // has really moved.
    When([] { return GetFocus() == OverDlg->Button2; },
         [&] {
           defaults.push_back(anyDefault());
           PressKey(VK_LEFT);
           When([] { return GetFocus() == OverDlg->Button1; },
                [&] {
                  defaults.push_back(anyDefault());
                  OverDlg->Button2Click();
                });
         });
  });
  EXPECT_EQ(OverDlg->ShowModal(), mrCancel);
  // Three entries are needed as well as three false values: at the start, on Button2 after Tab,
  // and on Button1 after Left.
  EXPECT_EQ(defaults, std::vector<bool>({false, false, false}));
}

TEST_F(FormTest, ProgramAskedToEndWhileTheDialogIsUpQuitsAndEndsTheOuterLoopToo) {
  WhenShown(*OverDlg, [] { PostQuitMessage(0); });
  EXPECT_EQ(OverDlg->ShowModal(), mrCancel);
  MSG msg;
  // The modal loop ends on the quit message, yet the outer loop needs one too, so it must be in
  // the queue again. PM_REMOVE takes it out, or it would end the message loop of a later test.
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(FormTest, MainWindowTakesNoInputWhileADialogIsUp) {
  form->Show();
  bool disabledMeanwhile = false;
  WhenShown(*HintDlg, [&] {
    // Sampled inside the modal loop, because the window is enabled again by the time ShowModal
    // returns.
    disabledMeanwhile = !IsWindowEnabled(form->Handle());
    HintDlg->Button1Click();
  });
  EXPECT_EQ(HintDlg->ShowModal(), mrCancel);  // OK answers 2, not 1
  EXPECT_TRUE(disabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(form->Handle()));
}

TEST_F(FormTest, DialogIsCentredFirstAndComesBackWhereItWasLeft) {
  RECT first{};
  WhenShown(*OverDlg, [&] {
    first = Place(OverDlg->Handle());
    // The flags make the call ignore the zero sizes and the null window order, so the dialog only
    // moves.
    SetWindowPos(OverDlg->Handle(), nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    OverDlg->Button1Click();
  });
  OverDlg->ShowModal();
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // The margins on both sides may differ by one pixel: 101 spare pixels split into 50 and 51.
  EXPECT_LE(std::abs((first.left - area.left) - (area.right - first.right)), 1);
  EXPECT_LE(std::abs((first.top - area.top) - (area.bottom - first.bottom)), 1);

  RECT again{};
  WhenShown(*OverDlg, [&] {
    again = Place(OverDlg->Handle());
    OverDlg->Button1Click();
  });
  OverDlg->ShowModal();
  EXPECT_EQ(again.left, 40);
  EXPECT_EQ(again.top, 30);
}

TEST_F(FormTest, DialogsHaveTheirClientSizesAndNoTitleBarButtons) {
  struct Case {
    const ModalDialog* dialog;
    int width, height;
  };
  const Case cases[] = {{OverDlg, dialog_layout::kOverWidth, dialog_layout::kOverHeight},
                        {HintDlg, dialog_layout::kHintWidth, dialog_layout::kHintHeight}};
  for (const Case& c : cases) {
    RECT client;
    GetClientRect(c.dialog->Handle(), &client);
    EXPECT_EQ(client.right, c.width);
    EXPECT_EQ(client.bottom, c.height);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(c.dialog->Handle(), GWL_STYLE));
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_FALSE(style & (WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  }
}

TEST_F(FormTest, HintNumbersWidenTheirLabelsWithoutReachingTheWordAfterThem) {
  std::vector<std::string> board(8, "..................");
  // Rows come first in the picture, so this is column 17, row 7. The labels count from 1 and show
  // it as 18 and 8.
  board[7][17] = '3';
  board[0][0] = '3';  // the pair (0, 0) and (17, 7): "1 1" and "18 8"
  SetBoard(*form, board);
  form->GameState = gsPlaying;
  int narrow = 0;
  int wide = 0;
  RECT downWord{};
  std::string x2;
  WhenShown(*HintDlg, [&] {
    narrow = Place(HintDlg->X1).right - Place(HintDlg->X1).left;
    wide = Place(HintDlg->X2).right - Place(HintDlg->X2).left;
    downWord = Place(HintDlg->Label4);
    x2 = WindowText(HintDlg->X2);
    HintDlg->Button1Click();
  });
  form->HintClick();
  EXPECT_EQ(x2, "18");
  EXPECT_GT(narrow, 0);
  EXPECT_GT(wide, narrow);
  // The dialog is hidden by now, but a hidden window keeps its rectangle, so its label can still
  // be measured.
  EXPECT_LT(Place(HintDlg->X2).right, downWord.left);

  // A second hint leaves nothing of the first: the pair (0, 7) and (17, 7), "1 8" and "18 8".
  board[0][0] = '.';
  // Only Y1 can betray a leftover: it goes from 1 to 8, while X1 reads 1 in both hints.
  board[7][0] = '3';
  SetBoard(*form, board);
  std::string x1, y1;
  WhenShown(*HintDlg, [&] {
    x1 = WindowText(HintDlg->X1);
    y1 = WindowText(HintDlg->Y1);
    HintDlg->Button1Click();
  });
  form->HintClick();
  EXPECT_EQ(x1, "1");
  EXPECT_EQ(y1, "8") << "the first hint's row stayed";
}

}  // namespace
}  // namespace porune::testing
