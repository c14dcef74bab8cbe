#include "unit1.h"

#include <emscripten.h>

#include <algorithm>

#include "application.h"
#include "board_art.h"
#include "client_area.h"
#include "kept_game.h"
#include "layout.h"
#include "page.h"
#include "room.h"
#include "saved_game.h"
#include "session.h"
#include "texts.h"

namespace porune {

TForm1* Form1 = nullptr;

TForm1::TForm1() : GameWindow(Timer1), Timer1(kTickMs) {
  Form1 = this;
  PlaysThrough(sOK, sBAD);
  porune_menu_create(texts::kGiveup, texts::kHint);
}

bool TForm1::Open(std::string& error) {
  porune_page_measure();  // the page's density and room, through Resize()
  // The start goes in steps, each a task of its own, so that none holds the page up for long,
  // where art is to be made for the density: there the steps are long (a phone, its canvas as
  // large as its screen, or a board grown into a large window). Elsewhere (a room that the
  // drawings fit as fetched) each step is short, and a yield would only let what the browser has
  // waiting go first: the desktop's first board came 10-50 ms later with them.
  const bool makesArt = BoardArt::MakesArtFor(wantedDpi_);
  App.StartInSteps(makesArt);
  App.Yield();
  // The drawings the page's density asks for start loading at once, and the art it needs is made
  // as soon as their bytes are in, while they are decoded here too.
  art_.Start(wantedDpi_);
  App.Yield();
  // A board grown past its size is not kept waiting for the art made for it: the first board is
  // drawn with the drawings as fetched, shown at its size, and drawn anew as soon as the art is
  // there, as after a resize. A board shrunk into a phone waits for its art, which costs less
  // there than a second drawing of a canvas as large as the screen.
  const int fetched = BoardArt::FetchedDpiFor(wantedDpi_);
  const bool drawnFirstAsFetched = makesArt && wantedDpi_ > kBaseDpi * ratio_;
  const int firstDpi = drawnFirstAsFetched ? fetched : wantedDpi_;
  // A canvas pays for its pixels at its first drawing after a new size, a long moment on a slow
  // phone: the client canvas takes its size for the first board, and pays, while the files are on
  // their way.
  const int width = ScaleForDpi(kClientWidth, firstDpi);
  const int height = ScaleForDpi(kClientHeight, firstDpi);
  porune_client_ready(width, height, width / ratio_, height / ratio_);
  std::string failed;
  if (!art_.Load(wantedDpi_, failed)) {
    error = std::string(texts::kPictureOpenFailed) + "\n\n" + failed;
    return false;
  }
  // The sounds after the pictures, whose art has more to be done once they are in: on a slow
  // link all of them share it, so the last byte comes no later (the page may have begun them).
  sBAD.Fetch("bad.wav");
  sOK.Fetch("ok.wav");
  int slots[3];
  art_.Ready(wantedDpi_, slots);  // made while the sounds are opened
  for (auto [player, name] : {std::pair{&sBAD, "bad.wav"}, std::pair{&sOK, "ok.wav"}}) {
    std::string reason;
    if (!player->Open(name, reason)) {
      error = std::string(texts::kSoundOpenFailed) + "\n\n" + name + ": " + reason;
      return false;
    }
  }
  if (!drawnFirstAsFetched) {
    while (!FitToDpi(wantedDpi_))
      porune_art_wait();
  } else if (!FitToDpi(wantedDpi_)) {
    FitToDpi(fetched);  // the drawings as fetched are in by now
    client_.ShowAt(wantedDpi_, ratio_);
  }
  App.Yield();
  FormCreate();
  App.Yield();
  // The first board at once, not a tick later; an end still to resolve waits for the tick.
  flow_.DrawNow();
  App.Yield();
  MakeArtForTurn();
  return true;
}

void TForm1::Show() {
  shown_ = true;
  porune_page_listen();  // which tells Resize() the room, and so draws with art arrived meanwhile
  porune_session_watch();
}

void TForm1::FormCreate() {
  if (TakeUpKeptGame(*this, random_)) {
    ShowTitle();  // a pending end is resolved by the tick, as it would have been
  } else {
    DealFirstBoard();
  }
  Timer1.SetEnabled(true);
}

const char* TForm1::KeptGame() {
  if (App.Quitting() || !random_) return nullptr;  // an ended game is not brought back
  kept_ = WriteSavedGame(*this, random_->State());
  return kept_.c_str();
}

void TForm1::Resize(double devicePixelRatio, double cssWidth, double cssHeight) {
  if (!(devicePixelRatio > 0)) devicePixelRatio = 1;
  ratio_ = devicePixelRatio;
  roomWidth_ = cssWidth;
  roomHeight_ = cssHeight;
  // A device held upright that shrinks the board this far is worth turning sideways. The board
  // takes the room that the page's lines below it leave.
  const double below = porune_page_upright(room::WorthTurning(cssWidth, cssHeight));
  wantedDpi_ = room::DpiForRoom(devicePixelRatio, cssWidth, std::max(1.0, cssHeight - below));
  if (dpi_ == 0) return;
  FitAndDraw();
}

void TForm1::ArtArrived() {
  // Before the game shows, the start draws with what it has, and Show() with what came since.
  // A density's own drawing, fetched after its first board, sharpens the board on show.
  if (!shown_ || (wantedDpi_ == dpi_ && !art_.Sharper(dpi_))) return;
  FitAndDraw();
}

void TForm1::FitAndDraw() {
  const unsigned before = art_.Showings();
  FitToDpi(wantedDpi_);
  client_.ShowAt(wantedDpi_, ratio_);
  if (art_.Showings() != before) {
    DrawAtNewSize();
    WakeTick();  // vanishing tiles go on at the new size
  }
}

void TForm1::DrawAtNewSize() {
  // At once, in the same frame as the new size, rather than up to a tick later. A board with a
  // vanishing tile waits for the tick, which moves it on at its own pace.
  if (App.Quitting()) return;
  for (const auto& column : Board) {
    for (const TCell& cell : column) {
      if (cell.State == tsVanishing) return;
    }
  }
  flow_.DrawNow();
}

void TForm1::MakeArtForTurn() {
  // A phone turns between two shapes of room: the art for the other one is made now, away from
  // the page's main thread, so that the first turn costs no more than turning back. Where only
  // the main thread could make it, it is made when it is needed, as before.
  const int dpi = room::TurnedDpi(ratio_, roomWidth_, roomHeight_);
  if (dpi == 0 || dpi == dpi_) return;
  int slots[3];
  art_.Ready(dpi, slots, /*ahead=*/true);
}

bool TForm1::FitToDpi(int dpi) {
  if (dpi == dpi_ && !art_.Sharper(dpi)) return true;
  int slots[3];
  if (!art_.Ready(dpi, slots)) return false;
  art_.Shown(dpi);
  client_.Fit(dpi, ratio_, slots[1], slots[2]);
  HaiPic.Assign(slots[0], kPictureCount, ScaleForDpi(kCellWidth, dpi),
                ScaleForDpi(kTileHeight, dpi), client_.Frame());
  // What the first tick that changes a few cells needs of the tiles, made while the page idles.
  porune_board_prepare(slots[0]);
  places_ = CellPlaces::ForDpi(dpi);
  dpi_ = dpi;
  flow_.Forget();  // the next tick draws the board anew, at the new size
  return true;
}

bool TForm1::MayResolveEnd() const {
  return !App.Waiting();
}

bool TForm1::MayWake() const {
  return !App.Quitting();
}

bool TForm1::DrawChanges(TCell (&board)[kColumns][kRows], BoardChanges& changes) {
  // The page shows the canvas only once this task is over, so it needs no hidden buffer of its
  // own, and a tick that changes a few cells draws just what changed in their rectangles.
  struct Canvas {
    const PictureStrip& strip;
    int at;  // the board's place on the client canvas
    void Picture(int left, int top, int index) { strip.Draw(left, top, index); }
    void PicturePart(int left, int top, int index, const PixelRect& part) {
      strip.DrawPart(left, top, index, part);
    }
    void Opaque(int left, int top, int index, const PixelRect& part, bool inverted) {
      strip.DrawOpaque(left, top, index, part, inverted);
    }
    void Fill(const PixelRect& area, bool inverted) {
      const Rgb green = kBoardGreen;
      const int r = inverted ? 255 - green.r : green.r, g = inverted ? 255 - green.g : green.g,
                b = inverted ? 255 - green.b : green.b;
      porune_board_fill(r, g, b, at + area.left, at + area.top, area.Width(), area.Height());
    }
    void Invert(int left, int top, int width, int height) {
      porune_board_invert(at + left, at + top, width, height);
    }
  } canvas{HaiPic, client_.Frame()};
  if (changes.whole) {
    canvas.Fill({0, 0, client_.BoardWidth(), client_.BoardHeight()}, false);
    return DrawCells(board, canvas, places_);
  }
  return DrawChangedCells(board, changes, canvas, places_, HaiPic.Cover());
}

void TForm1::ClientMouseDown(int button, double cssX, double cssY) {
  int X = 0, Y = 0;
  if (client_.BoardPoint(cssX, cssY, X, Y)) ViewMouseDown(button, X, Y);  // not a frame strip
}

void TForm1::ViewMouseDown(int Button, int X, int Y) {
  flow_.Press(Button == 0, X, Y, dpi_);  // the left button only
}

void TForm1::ClientMouseUp(int button, double cssX, double cssY) {
  int X = 0, Y = 0;
  if (button == 2 && client_.BoardPoint(cssX, cssY, X, Y)) porune_menu_popup(cssX, cssY);
}

void TForm1::MenuPick(int item) {
  if (item == Giveup) flow_.Pick(MenuItem::kGiveup);
  if (item == Hint) flow_.Pick(MenuItem::kHint);
}

void TForm1::SetTitle(std::string_view text) {
  porune_page_title(std::string(text).c_str());
}

void TForm1::CloseMainWindow() {
  // A page cannot close its tab: the game ends, its tick stops and the board goes.
  Timer1.SetEnabled(false);
  App.Quit();
  porune_session_drop("");  // a reload starts a new game, as the ended page offers
  porune_page_ended();
}

void TForm1::Pause(int milliseconds) {
  App.Sleep(milliseconds);
}

}  // namespace porune

extern "C" {

EMSCRIPTEN_KEEPALIVE void porune_resize(double devicePixelRatio, double cssWidth,
                                        double cssHeight) {
  if (porune::Form1 != nullptr) porune::Form1->Resize(devicePixelRatio, cssWidth, cssHeight);
}

EMSCRIPTEN_KEEPALIVE void porune_board_prepared() {
  if (porune::Form1 != nullptr) porune::Form1->HaiPic.Cover();
}

EMSCRIPTEN_KEEPALIVE void porune_art_arrived() {
  if (porune::Form1 != nullptr) porune::Form1->ArtArrived();
}

EMSCRIPTEN_KEEPALIVE const char* porune_save() {
  return porune::Form1 != nullptr ? porune::Form1->KeptGame() : nullptr;
}

}  // extern "C"
