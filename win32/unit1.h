// The main window: a fixed frame of four numbered strips around the board, the game state for
// the whole run, the tick that draws the board, and the mouse input that drives the game.
// Building the window opens both sounds (throwing SoundError when one cannot be opened, before
// any window shows), then deals the first board, sets the title and starts the tick. The window
// stays hidden until Show(). Everything is drawn in device pixels for the density of the screen
// the window is on, and follows it when the window moves to a screen of another density.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <vector>

#include "board_art.h"
#include "board_drawing.h"
#include "game.h"
#include "game_window.h"
#include "host.h"
#include "image_control.h"
#include "picture_strip.h"
#include "png_resource.h"
#include "sound_player.h"
#include "window_timer.h"

namespace porune {

class TForm1 : public GameWindow {
 public:
  TForm1();
  ~TForm1() override;
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  HWND Handle() const { return hwnd_; }
  // Shows the window where it was centred when it was built.
  void Show();

  // Components, in the order the window creates them.
  std::unique_ptr<ImageControl> View;
  std::unique_ptr<ImageControl> Back;
  std::optional<PictureStrip> HaiPic;  // made once its pictures are decoded
  WindowTimer Timer1;
  std::unique_ptr<SoundPlayer> sBAD;
  std::unique_ptr<SoundPlayer> sOK;
  HMENU PopupMenu1 = nullptr;
  static constexpr UINT Giveup = 1;  // command ids of the menu's items
  static constexpr UINT Hint = 2;
  std::unique_ptr<ImageControl> Image1;
  std::unique_ptr<ImageControl> Image2;
  std::unique_ptr<ImageControl> Image3;
  std::unique_ptr<ImageControl> Image4;

  void FormCreate();
  // One tick of the game's flow.
  void Timer1Timer() { flow_.Tick(); }
  // The window moved to a screen of `dpi` dots per inch: it takes `suggested` as its outer
  // rectangle and remakes its art and buffers for the new density once.
  void FormDpiChanged(int dpi, const RECT& suggested);
  // The density everything is drawn for.
  int Dpi() const { return dpi_; }

  // A mouse button went down on the board at (X, Y) device pixels, relative to its top-left
  // corner.
  void ViewMouseDown(MouseButton Button, unsigned Shift, int X, int Y);
  // A mouse button came up over the board: the right one opens the menu there. Returns the
  // command picked (Giveup or Hint) after running its handler, or 0.
  UINT ViewMouseUp(MouseButton Button, unsigned Shift, int X, int Y);

  // The window's messages.
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // GameHost
  void SetTitle(std::string_view text) override;
  void CloseMainWindow() override;
  void Pause(int milliseconds) override;
  // FlowPlatform: Back is drawn where the board changed, View shows it, and those rectangles are
  // copied onto the screen. A timer the system refuses is reported as at the start. The tick does
  // not start once the window has gone.
  bool DrawChanges(TCell (&board)[kColumns][kRows], BoardChanges& changes) override;
  void TimerRefused() override;
  bool MayWake() const override { return IsWindow(hwnd_); }

  void CreateComponents();
  void WakeTick() { flow_.Wake(); }
  // Sizes the window's parts, and makes its art, for `dpi`.
  void FitToDpi(int dpi);

  HWND hwnd_ = nullptr;
  HBRUSH green_ = nullptr;
  int dpi_ = 0;                         // what the parts and the art are made for; 0 before
  CellPlaces places_ = kLogicalPlaces;  // where the cells go on Back at dpi_
  BoardArt art_;                        // the pictures for each density
};

// The one main window of the program.
extern TForm1* Form1;

}  // namespace porune
