// The main window, drawn on the page's canvas: a fixed frame of four numbered strips around the
// board, the game state for the whole run, the tick that draws the board, and the presses and
// the context menu that drive the game. Open() fetches the pictures and opens both sounds, then
// deals the first board (or takes up the game this tab kept before a reload), sets the title and
// starts the tick. The game is kept in the tab whenever the page is hidden or left. The client
// area is drawn in device pixels for the page's device pixel ratio, as large as the viewport
// allows, growing or shrinking whole; the menu and the dialogs grow with it.
#pragma once

#include <string>

#include "board_art.h"
#include "board_drawing.h"
#include "client_area.h"
#include "game.h"
#include "game_window.h"
#include "host.h"
#include "picture_strip.h"
#include "sound_player.h"
#include "window_timer.h"

namespace porune {

class TForm1 : public GameWindow {
 public:
  TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // Fetches the art for the page's density and opens the sounds, "bad.wav" first (waits), then
  // runs FormCreate. False, with the message for the player in `error`, when a picture or a sound
  // cannot be had; no game is dealt then.
  bool Open(std::string& error);
  // Shows the window and lets input reach it.
  void Show();

  // Components.
  PictureStrip HaiPic;
  WindowTimer Timer1;
  SoundPlayer sBAD{0};
  SoundPlayer sOK{1};
  static constexpr int Giveup = 1;  // the context menu's items
  static constexpr int Hint = 2;

  void FormCreate();
  // One tick of the game's flow.
  void Timer1Timer() { flow_.Tick(); }
  // A mouse button went down on the board at (X, Y) device pixels from its top-left corner.
  void ViewMouseDown(int Button, int X, int Y);
  // The page's input, at CSS pixels on the client canvas.
  void ClientMouseDown(int button, double cssX, double cssY);
  void ClientMouseUp(int button, double cssX, double cssY);
  void MenuPick(int item);
  // The page's device pixel ratio or the room for the client area (CSS pixels) changed.
  void Resize(double devicePixelRatio, double cssWidth, double cssHeight);
  // A picture asked for by a resize has arrived.
  void ArtArrived();
  // The game as the tab keeps it, or null once the game has ended (then nothing is kept).
  const char* KeptGame();
  // The density everything is drawn for, as dots per inch (96: one device pixel a logical one).
  int Dpi() const { return dpi_; }

 private:
  // GameHost
  void SetTitle(std::string_view text) override;
  void CloseMainWindow() override;
  void Pause(int milliseconds) override;
  // FlowPlatform. The board is drawn straight onto its place on the client canvas. A tick inside
  // a dialog or the pause only draws: the game end it found waits for the next. Nothing starts
  // the tick once the game has ended.
  bool DrawChanges(TCell (&board)[kColumns][kRows], BoardChanges& changes) override;
  bool MayResolveEnd() const override;
  bool MayWake() const override;

  // Sizes the canvas and draws with the art for `dpi`; false while the fetched drawings or the
  // art made from them are still on their way (then asked for, and ArtArrived() follows).
  bool FitToDpi(int dpi);
  // Fits the canvas to the wanted density where its art is there, and draws the board at the
  // new size at once.
  void FitAndDraw();
  void DrawAtNewSize();
  // Starts making, off the main thread, the art for the room turned a quarter.
  void MakeArtForTurn();
  void WakeTick() { flow_.Wake(); }

  std::string kept_;                       // the text KeptGame() last gave
  int dpi_ = 0;                            // what the canvas and the art are made for; 0 before
  int wantedDpi_ = 0;                      // what the page asks for
  CellPlaces places_ = kLogicalPlaces;     // where the cells go, from the board's corner, at dpi_
  ClientArea client_;                      // the canvas, at dpi_
  double ratio_ = 1;                       // the page's device pixel ratio
  double roomWidth_ = 0, roomHeight_ = 0;  // CSS pixels of room for the client area
  BoardArt art_;                           // the pictures for each density
  bool shown_ = false;                     // Show() has let input reach the game
};

// The one main window of the program.
extern TForm1* Form1;

}  // namespace porune
