// The main window: a fixed frame of four numbered strips around the board, the game state for
// the whole run, the tick that draws the board, and the mouse input that drives the game.
// Building the window opens both sounds (throwing SoundError when one cannot be opened), then
// deals the first board, sets the title and starts the tick.
#pragma once

#include <QPainter>
#include <QWidget>

#include "board_renderer.h"
#include "game.h"
#include "game_window.h"
#include "host.h"
#include "picture_strip.h"
#include "window_timer.h"

class QAction;
class QMenu;

namespace porune {

class ImageControl;
class SoundPlayer;

class TForm1 : public QWidget, public GameWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // Components, in the order the window creates them.
  ImageControl* View;
  ImageControl* Back;
  PictureStrip HaiPic;
  WindowTimer Timer1;
  SoundPlayer* sBAD;
  SoundPlayer* sOK;
  QMenu* PopupMenu1;
  QAction* Giveup;
  QAction* Hint;
  ImageControl* Image1;
  ImageControl* Image2;
  ImageControl* Image3;
  ImageControl* Image4;

  void FormCreate();
  // One tick of the game's flow, on pictures made for the screen the window is on now.
  void Timer1Timer();
  // A mouse button went down on the board at (X, Y), relative to its top-left corner.
  void ViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // GameHost. The no-moves dialog, asked inside the tick, is given a timer of its own first.
  void SetTitle(std::string_view text) override;
  int ShowOverDialog() override;
  void CloseMainWindow() override;
  void Pause(int milliseconds) override;
  // FlowPlatform
  bool DrawChanges(TCell (&board)[kColumns][kRows], BoardChanges& changes) override;
  bool MayWake() const override { return !closed_; }

  void ViewMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
  // Takes the tile pictures and frame strips made for the screen's device pixel ratio.
  void FitArtToRatio(qreal ratio);
  // Makes Back's picture at the device size of `ratio` and starts the painter on it.
  void MakeBack(qreal ratio);
  // Starts the tick, which rests while the board is still, unless it runs or the game has closed
  // its window.
  void WakeTick() { flow_.Wake(); }

  qreal artRatio_ = 1;      // the ratio HaiPic and the frame strips were made for
  BoardGeometry geometry_;  // Back's geometry in device pixels
  QImage backPixels_;       // Back's pixels, addressed without the ratio: the renderer's canvas
  QPainter backPainter_;    // active on backPixels_ from the first tick on
  bool watchingScreen_ = false;  // screen changes wake the tick
  bool closed_ = false;          // the game has closed the window: no tick starts again
};

// The one main window of the program.
extern TForm1* Form1;

}  // namespace porune
