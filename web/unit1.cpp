#include "unit1.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "application.h"
#include "hint.h"
#include "layout.h"
#include "over.h"
#include "page.h"
#include "rgba.h"
#include "room.h"
#include "saved_game.h"
#include "session.h"
#include "texts.h"

namespace porune {

TForm1* Form1 = nullptr;

namespace {

// The picture slots of the page: the 1x and the 2x drawings as fetched, and from kMadeArt on,
// three for each density kept, the art made from them for a density that needs neither as it is.
constexpr int kSmallArt = 0, kLargeArt = 3, kMadeArt = 6;
constexpr const char* kArtFiles[2][3] = {
    {"haipic.png", "frame_h.png", "frame_v.png"},
    {"haipic@2x.png", "frame_h@2x.png", "frame_v@2x.png"},
};
// Each strip's pictures: how many, and their logical size.
struct StripShape {
  int count, width, height;
};
constexpr StripShape kStrips[3] = {
    {kPictureCount, kCellWidth, kTileHeight},
    {1, kClientWidth, kFrame},
    {1, kFrame, kBoardHeight},
};

Pixels ReadPicture(int slot) {
  const int width = porune_picture_width(slot), height = porune_picture_height(slot);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
  porune_picture_read(slot, rgba.data());
  return PixelsFromRgba(rgba.data(), width, height);
}

void WritePicture(int slot, const Pixels& pixels) {
  std::vector<std::uint8_t> rgba(pixels.argb.size() * 4);
  RgbaFromPixels(pixels, rgba.data());
  porune_picture_write(slot, rgba.data(), pixels.width, pixels.height);
}

}  // namespace

TForm1::TForm1()
    : Game(static_cast<GameHost&>(*this), static_cast<RandomSource&>(*this)), Timer1(kTickMs) {
  Form1 = this;
  porune_menu_create(texts::kGiveup, texts::kHint);
}

bool TForm1::Open(std::string& error) {
  porune_page_measure();  // the page's density and room, through Resize()
  // The start goes in steps, each a task of its own, so that none holds the page up for long,
  // where art is to be made for the density: there the steps are long (a phone, its canvas as
  // large as its screen, or a board grown into a large window). Elsewhere (a room that the
  // drawings fit as fetched) each step is short, and a yield would only let what the browser has
  // waiting go first: the desktop's first board came 10-50 ms later with them.
  const bool large = UsesLargeArt(wantedDpi_);
  const bool makesArt = wantedDpi_ != (large ? 2 * kBaseDpi : kBaseDpi);
  App.StartInSteps(makesArt);
  App.Yield();
  // The drawings the page's density asks for start loading at once.
  const int art = large ? kLargeArt : kSmallArt;
  for (int i = 0; i < 3; ++i)
    porune_picture_fetch(art + i, kArtFiles[large][i]);
  // Art the density needs is made as soon as the drawings' bytes are in, while they are decoded
  // here too: the small frame strips first, made while the tiles are still on their way.
  if (makesArt) {
    const int made = kMadeArt + 3 * MadeArtFor(wantedDpi_);
    for (const int i : {1, 2, 0}) {
      const StripShape& shape = kStrips[i];
      porune_art_make(made + i, art + i, shape.count, shape.width, shape.height, wantedDpi_);
    }
  }
  App.Yield();
  // A board grown past its size is not kept waiting for the art made for it: the first board is
  // drawn with the drawings as fetched, shown at its size, and drawn anew as soon as the art is
  // there, as after a resize. A board shrunk into a phone waits for its art, which costs less
  // there than a second drawing of a canvas as large as the screen.
  const int fetched = large ? 2 * kBaseDpi : kBaseDpi;
  const bool drawnFirstAsFetched = makesArt && wantedDpi_ > kBaseDpi * ratio_;
  const int firstDpi = drawnFirstAsFetched ? fetched : wantedDpi_;
  // A canvas pays for its pixels at its first drawing after a new size, a long moment on a slow
  // phone: the client canvas takes its size for the first board, and pays, while the files are on
  // their way.
  const int width = ScaleForDpi(kClientWidth, firstDpi);
  const int height = ScaleForDpi(kClientHeight, firstDpi);
  porune_client_ready(width, height, width / ratio_, height / ratio_);
  for (int i = 0; i < 3; ++i) {
    if (!porune_picture_load(art + i, kArtFiles[large][i])) {
      error = std::string(texts::kPictureOpenFailed) + "\n\n" + kArtFiles[large][i];
      return false;
    }
  }
  // The sounds after the pictures, whose art has more to be done once they are in: on a slow
  // link all of them share it, so the last byte comes no later (the page may have begun them).
  sBAD.Fetch("bad.wav");
  sOK.Fetch("ok.wav");
  int slots[3];
  ArtForDpiReady(wantedDpi_, slots);  // made while the sounds are opened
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
    ShowAtWantedSize();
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
  if (!RestoreKept()) {
    random_.emplace(MillisecondsSinceMidnightUtc());
    NewDeal();
    WinStreak = 0;
  }
  Timer1.SetEnabled(true);
}

bool TForm1::RestoreKept() {
  const int length = porune_session_length();
  if (length < 0) return false;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  porune_session_read(text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  RandomState random;
  std::string why;
  if (!ReadSavedGame(text, *this, random, why)) {
    porune_session_drop(why.c_str());
    return false;
  }
  random_.emplace(random);
  ShowTitle();  // a pending end is resolved by the tick, as it would have been
  return true;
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
  if (!shown_ || wantedDpi_ == dpi_) return;
  FitAndDraw();
}

void TForm1::FitAndDraw() {
  const int before = dpi_;
  FitToDpi(wantedDpi_);
  ShowAtWantedSize();
  if (dpi_ != before) {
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
  ArtForDpiReady(dpi, slots, /*ahead=*/true);
}

void TForm1::ShowAtWantedSize() {
  // CSS pixels: the device pixels over the page's ratio, so that at ratios 1 and 2 each device
  // pixel of the canvas is one of the screen. Until the art for the wanted density is there, the
  // canvas as drawn is shown at that size, scaled by the browser, and presses map through it.
  const double cssWidth = ScaleForDpi(kClientWidth, wantedDpi_) / ratio_;
  const double cssHeight = ScaleForDpi(kClientHeight, wantedDpi_) / ratio_;
  cssPerDevice_ = dpi_ == wantedDpi_ ? 1 / ratio_ : cssWidth / ScaleForDpi(kClientWidth, dpi_);
  porune_client_css(cssWidth, cssHeight);
  ScaleMenuAndDialogs(cssWidth);
}

void TForm1::ScaleMenuAndDialogs(double cssWidth) {
  // In proportion to a board grown past its size; never smaller than the desktop's, so that they
  // stay readable beside a board shrunk into a phone.
  porune_dialog_scale(std::max(1.0, cssWidth / kClientWidth));
}

int TForm1::MadeArtFor(int dpi) {
  int pick = -1;
  for (int k = 0; k < kKeptDensities; ++k) {
    if (made_[k].dpi == dpi) return k;
  }
  // A density not seen before takes the set least recently shown, never the one on show.
  for (int k = 0; k < kKeptDensities; ++k) {
    if (dpi_ != 0 && made_[k].dpi == dpi_) continue;
    if (pick < 0 || made_[k].shown < made_[pick].shown) pick = k;
  }
  for (int i = 0; i < 3; ++i)
    porune_picture_drop(kMadeArt + 3 * pick + i);
  made_[pick] = {dpi, 0};
  return pick;
}

bool TForm1::ArtForDpiReady(int dpi, int slots[3], bool ahead) {
  const int source = UsesLargeArt(dpi) ? kLargeArt : kSmallArt;
  bool missing = false;
  for (int i = 0; i < 3; ++i) {
    if (!porune_picture_ready(source + i)) {
      if (ahead) return false;  // no bytes fetched before they are needed
      porune_picture_fetch(source + i, kArtFiles[source == kLargeArt][i]);
      missing = true;
    }
  }
  if (missing) return false;  // drawn as it was until the art arrives

  // Each strip as fetched where its size fits the density, made from it otherwise, away from
  // the page's main thread where the page can.
  bool making = false;
  for (int i = 0; i < 3; ++i) {
    const StripShape& shape = kStrips[i];
    slots[i] = source + i;
    if (porune_picture_width(source + i) == ScaleForDpi(shape.width, dpi) * shape.count &&
        porune_picture_height(source + i) == ScaleForDpi(shape.height, dpi))
      continue;
    slots[i] = kMadeArt + 3 * MadeArtFor(dpi) + i;
    if (porune_picture_ready(slots[i])) continue;
    if (porune_art_making(slots[i]) ||
        porune_art_make(slots[i], source + i, shape.count, shape.width, shape.height, dpi)) {
      making = true;
    } else if (ahead) {
      return false;  // not on the main thread before it is needed
    } else {
      WritePicture(slots[i],
                   ArtForDpi(ReadPicture(source + i), shape.count, shape.width, shape.height, dpi));
    }
  }
  return !making;
}

bool TForm1::FitToDpi(int dpi) {
  if (dpi == dpi_) return true;
  int slots[3];
  if (!ArtForDpiReady(dpi, slots)) return false;
  for (MadeArt& made : made_) {
    if (made.dpi == dpi) made.shown = ++shows_;
  }
  auto scaled = [dpi](int logical) { return ScaleForDpi(logical, dpi); };
  const int width = scaled(kClientWidth), height = scaled(kClientHeight);
  frame_ = scaled(kFrame);
  HaiPic.Assign(slots[0], kPictureCount, scaled(kCellWidth), scaled(kTileHeight), frame_);
  boardWidth_ = scaled(kFrame + kBoardWidth) - frame_;
  boardHeight_ = scaled(kFrame + kBoardHeight) - frame_;
  // CSS pixels: the device pixels over the page's ratio, so that at ratios 1 and 2 each device
  // pixel of the canvas is one of the screen.
  cssPerDevice_ = 1 / ratio_;
  porune_client_size(width, height, width * cssPerDevice_, height * cssPerDevice_);
  ScaleMenuAndDialogs(width * cssPerDevice_);
  // The frame strips, once for each size: Image1 to Image4. The board is drawn within them.
  porune_client_picture(slots[1], 0, 0);
  porune_client_picture(slots[2], 0, frame_);
  porune_client_picture(slots[1], 0, frame_ + boardHeight_);
  porune_client_picture(slots[2], frame_ + boardWidth_, frame_);
  porune_client_clip(frame_, frame_, boardWidth_, boardHeight_);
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
  } canvas{HaiPic, frame_};
  if (changes.whole) {
    canvas.Fill({0, 0, boardWidth_, boardHeight_}, false);
    return DrawCells(board, canvas, places_);
  }
  return DrawChangedCells(board, changes, canvas, places_, HaiPic.Cover());
}

int TForm1::DeviceX(double cssX) const {
  return static_cast<int>(std::floor(cssX / cssPerDevice_));
}

int TForm1::DeviceY(double cssY) const {
  return static_cast<int>(std::floor(cssY / cssPerDevice_));
}

void TForm1::ClientMouseDown(int button, double cssX, double cssY) {
  const int X = DeviceX(cssX) - frame_, Y = DeviceY(cssY) - frame_;
  if (X < 0 || Y < 0 || X >= boardWidth_ || Y >= boardHeight_) return;  // a frame strip
  ViewMouseDown(button, X, Y);
}

void TForm1::ViewMouseDown(int Button, int X, int Y) {
  flow_.Press(Button == 0, X, Y, dpi_);  // the left button only
}

void TForm1::ClientMouseUp(int button, double cssX, double cssY) {
  const int X = DeviceX(cssX) - frame_, Y = DeviceY(cssY) - frame_;
  if (button != 2 || X < 0 || Y < 0 || X >= boardWidth_ || Y >= boardHeight_) return;
  porune_menu_popup(cssX, cssY);
}

void TForm1::MenuPick(int item) {
  if (item == Giveup) flow_.Pick(MenuItem::kGiveup);
  if (item == Hint) flow_.Pick(MenuItem::kHint);
}

void TForm1::SetTitle(std::string_view text) {
  porune_page_title(std::string(text).c_str());
}

void TForm1::PlayOk() {
  sOK.Play();
}

void TForm1::PlayBad() {
  sBAD.Play();
}

int TForm1::ShowOverDialog() {
  return OverDlg->ShowModal();
}

void TForm1::SetHintLabel(HintLabel label, std::string_view text) {
  HintDlg->SetCaption(label, text);
}

void TForm1::ShowHintDialog() {
  HintDlg->ShowModal();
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

std::int32_t TForm1::Draw() {
  return random_->Draw();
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
