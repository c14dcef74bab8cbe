// The main window as built: its frame, size, place, title and parts; presses on the board mapped
// to cells; the menu on a right-button release; and start-up without its sounds.
#include <cstdio>
#include <fstream>
#include <string>

#include "form_fixture.h"
#include "wide.h"

namespace porune::testing {
namespace {

// GetWindowRect answers in screen coordinates. Mapping from a null window reads the RECT as two
// points and moves both into the parent's client area, so the result compares directly with layout
// numbers.
RECT PlaceIn(HWND child, HWND parent) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

TEST_F(FormTest, FixedFrameWithMinimizeAndCloseAroundAClientOf712By440) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(form->Handle(), GWL_STYLE));
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);
  RECT client;
  GetClientRect(form->Handle(), &client);
  // A client rectangle has its left and top at 0, so right and bottom are the width and height
  // themselves.
  EXPECT_EQ(client.right, kClientWidth);
  EXPECT_EQ(client.bottom, kClientHeight);
  EXPECT_NE(GetClassLongPtrW(form->Handle(), GCLP_HICON), 0u);
  EXPECT_EQ(WindowText(form->Handle()), "ポルネ　　連勝 0");

  RECT outer;
  GetWindowRect(form->Handle(), &outer);
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // The margins on opposite sides may differ by one pixel, because an odd remainder cannot be
  // halved: 1203 spare pixels split into 601 and 602.
  EXPECT_LE(std::abs((outer.left - area.left) - (area.right - outer.right)), 1);
  EXPECT_LE(std::abs((outer.top - area.top) - (area.bottom - outer.bottom)), 1);
}

TEST_F(FormTest, BoardAndFrameStripsTileTheClientArea) {
  struct Part {
    const char* name;
    HWND hwnd;
    RECT expected;
  };
  // The top and bottom strips span the full 712 and take the corners. The side strips fill only
  // the 376 rows between them (408 - 32), which leaves 648 x 376 for the board.
  const Part parts[] = {
      {"View", form->View->Handle(), {32, 32, 680, 408}},
      {"Image1", form->Image1->Handle(), {0, 0, 712, 32}},
      {"Image2", form->Image2->Handle(), {0, 32, 32, 408}},
      {"Image3", form->Image3->Handle(), {0, 408, 712, 440}},
      {"Image4", form->Image4->Handle(), {680, 32, 712, 408}},
  };
  for (const Part& part : parts) {
    const RECT r = PlaceIn(part.hwnd, form->Handle());
    EXPECT_EQ(r.left, part.expected.left) << part.name;
    EXPECT_EQ(r.top, part.expected.top) << part.name;
    EXPECT_EQ(r.right, part.expected.right) << part.name;
    EXPECT_EQ(r.bottom, part.expected.bottom) << part.name;
  }
  EXPECT_FALSE(IsWindowVisible(form->Back->Handle()));
  // The strips' green is the board's.
  EXPECT_EQ(form->Image1->GetPicture()->Pixel(2, 2), kGreen);
  EXPECT_EQ(form->Image2->GetPicture()->Pixel(2, 300), kGreen);
  // Compares the picture objects, not their pixels: the bottom strip shares the top strip's
  // picture.
  EXPECT_EQ(form->Image3->GetPicture(), form->Image1->GetPicture());
}

TEST_F(FormTest, LeftPressesSelectTheCellUnderThePointerOtherButtonsNothing) {
  struct Case {
    int X, Y;
    std::int32_t x, y;
  };
  // Columns are 36 wide and rows 46 high, counted from 0: (36, 46) is the first pixel of cell (1,
  // 1) and (35, 45) the last of (0, 0). Row 7 starts at 7 * 46 = 322 and also takes the rows left
  // over at the bottom, so y = 368 and y = 375 give 7, not 8.
  const Case cases[] = {{0, 0, 0, 0},     {647, 375, 17, 7}, {36, 46, 1, 1},   {35, 45, 0, 0},
                        {100, 321, 2, 6}, {100, 322, 2, 7},  {100, 368, 2, 7}, {300, 200, 8, 4}};
  std::vector<std::string> full(8, "##################");
  for (const Case& c : cases) {
    // Refilling the board and clearing the selection before each press means that HasSelection can
    // turn true only through this press.
    SetBoard(*form, full);
    form->HasSelection = false;
    PostMessageW(form->View->Handle(), WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(c.X, c.Y));
    PostMessageW(form->View->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(c.X, c.Y));
    PumpUntil([&] { return form->HasSelection; });  // the press selects
    EXPECT_EQ(form->SelX, c.x) << c.X << "," << c.Y;
    EXPECT_EQ(form->SelY, c.y) << c.X << "," << c.Y;
  }
  SetBoard(*form, full);
  form->HasSelection = false;
  // The middle press goes through the queue while the right press calls the handler directly.
  // PumpQueued must run before the check, or the posted press would not have been handled yet.
  PostMessageW(form->View->Handle(), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(10, 10));
  form->ViewMouseDown(MouseButton::Right, 0, 10, 10);
  PumpQueued();
  EXPECT_FALSE(form->HasSelection);
}

TEST_F(FormTest, RightReleaseOpensTheMenuGiveUpAboveHintAndHintShowsThePair) {
  wchar_t first[32] = L"";
  wchar_t second[32] = L"";
  GetMenuStringW(form->PopupMenu1, 0, first, 32, MF_BYPOSITION);
  GetMenuStringW(form->PopupMenu1, 1, second, 32, MF_BYPOSITION);
  EXPECT_EQ(Utf8(first), "ギブアップ");
  EXPECT_EQ(Utf8(second), "ヒント");

  std::vector<std::string> board(8, "..................");
  board[7][17] = '3';  // the pair (9, 7) and (17, 7): columns 10 and 18, row 8
  board[7][9] = '3';
  SetBoard(*form, board);
  form->GameState = gsPlaying;
  form->Show();
  SetForegroundWindow(form->Handle());
  std::string shown[4];
  // Both callbacks are set up before ViewMouseUp, because the menu runs its own loop inside that
  // call and the test cannot act again until it returns.
  WhenShown(*HintDlg, [&] {
    const HWND labels[] = {HintDlg->X1, HintDlg->Y1, HintDlg->X2, HintDlg->Y2};
    for (int i = 0; i < 4; ++i)
      shown[i] = WindowText(labels[i]);
    HintDlg->Button1Click();
  });
  // Inside the menu's own loop, once it is open: the second item.
  When(InPopupMenu, [] {
    // A popup menu opens with no item highlighted, so the first Down reaches the first item and
    // the second Down the hint.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
  });
  const UINT picked = form->ViewMouseUp(MouseButton::Right, 0, 20, 20);
  EXPECT_EQ(picked, TForm1::Hint);
  EXPECT_EQ(shown[0], "10");
  EXPECT_EQ(shown[1], "8");
  EXPECT_EQ(shown[2], "18");
  EXPECT_EQ(shown[3], "8");
}

// Start-up in a folder of the test's own, with only the sound files it is given.
class StartupTest : public ::testing::Test {
 protected:
  // Relative file names resolve against the current directory, so changing it decides which sounds
  // are found. home_ keeps the starting folder, from which the real sounds are copied, and the
  // process id keeps parallel runs apart.
  void SetUp() override {
    wchar_t here[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, here);
    home_ = here;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"porune-startup-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder_.c_str(), nullptr);
    SetCurrentDirectoryW(folder_.c_str());
  }
  // The order matters: RemoveDirectoryW needs an empty folder that is no longer the process's
  // current directory. Deleting a sound that a case never made just fails without effect.
  void TearDown() override {
    DeleteFileW(L"bad.wav");
    DeleteFileW(L"ok.wav");
    SetCurrentDirectoryW(home_.c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  void Put(const wchar_t* name, const std::wstring& from) { CopyFileW(from.c_str(), name, FALSE); }
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // the caller goes on.
  void Write(const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  // What building the window throws, or "" when it does not.
  std::string BuildError() {
    // A form that does get built is destroyed on return. Only SoundError becomes text; another
    // exception leaves this method and fails the test.
    try {
      TForm1 form;
      return "";
    } catch (const SoundError& error) {
      return error.what();
    }
  }
  std::wstring home_;
  std::wstring folder_;
};

TEST_F(StartupTest, SoundThatCannotBeOpenedEndsTheBuildingBeforeAnyWindowOrDeal) {
  struct Case {
    const char* what;
    bool bad, ok;
    const char* garbage;  // a file written as the missing one, or null
    const char* named;
  };
  // With neither sound present the message has to name bad.wav, which pins down the one reported
  // first.
  const Case cases[] = {
      {"neither sound", false, false, nullptr, "\"bad.wav\""},
      {"no ok.wav", true, false, nullptr, "\"ok.wav\""},
      {"no bad.wav", false, true, nullptr, "\"bad.wav\""},
      {"bad.wav is text", false, true, "bad.wav", "\"bad.wav\""},
      {"ok.wav is empty", true, false, "ok.wav", "\"ok.wav\""},
  };
  for (const Case& c : cases) {
    DeleteFileW(L"bad.wav");
    DeleteFileW(L"ok.wav");
    if (c.bad) Put(L"bad.wav", home_ + L"\\bad.wav");
    if (c.ok) Put(L"ok.wav", home_ + L"\\ok.wav");
    if (c.garbage != nullptr) {
      Write(c.garbage, std::string(c.garbage) == "bad.wav" ? "not a sound at all\n" : "");
    }
    const std::string error = BuildError();
    EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
    // The quoted name alone is not enough: "bad.wav" with its quotes has 9 characters, so the
    // message needs at least 13.
    EXPECT_GT(error.size(), std::string(c.named).size() + 3) << c.what << ": MCI's own words";
    EXPECT_EQ(Form1, nullptr) << c.what;
    EXPECT_EQ(FindWindowW(L"TForm1", nullptr), nullptr) << c.what;
    MSG quit;
    EXPECT_FALSE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << c.what << ": the error box that follows needs a running message loop";
  }
  Put(L"bad.wav", home_ + L"\\bad.wav");
  Put(L"ok.wav", home_ + L"\\ok.wav");
  // The same folder with both real sounds builds without an error, which shows that the failures
  // above came from the sounds and not from the folder.
  EXPECT_EQ(BuildError(), "");
}

}  // namespace
}  // namespace porune::testing
