#include "unit1.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QWindow>

#include "board_renderer.h"
#include "dialog_layout.h"
#include "image_control.h"
#include "layout.h"
#include "scaled_art.h"
#include "sound_player.h"
#include "texts.h"
#include "ui_font.h"

namespace porune {

TForm1* Form1 = nullptr;

namespace {

// The ratio of the screens the window is built for, before it has a screen of its own; a window
// not yet shown answers the same.
qreal InitialRatio() {
  return qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1;
}

QImage FrameStrip(const char* name, QSize size, qreal ratio) {
  return ArtForRatio(name, size, 1, ratio).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      GameWindow(Timer1),
      HaiPic(PictureStrip::LoadTiles(InitialRatio())),
      Timer1(kTickMs) {
  Form1 = this;
  setObjectName(QStringLiteral("Form1"));
  setFixedSize(kClientWidth, kClientHeight);
  setFont(GameFont(dialog_layout::kWindowFontPx));
  setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));
  setContextMenuPolicy(Qt::PreventContextMenu);  // the board's menu opens on release only

  View = new ImageControl(this, kFrame, kFrame, kBoardWidth, kBoardHeight);
  Back = new ImageControl(this, kFrame, kFrame, kBoardWidth, kBoardHeight);
  Back->setVisible(false);
  Image1 = new ImageControl(this, 0, 0, kClientWidth, kFrame);
  Image2 = new ImageControl(this, 0, kFrame, kFrame, kBoardHeight);
  Image3 = new ImageControl(this, 0, kFrame + kBoardHeight, kClientWidth, kFrame);
  Image4 = new ImageControl(this, kFrame + kBoardWidth, kFrame, kFrame, kBoardHeight);
  artRatio_ = 0;  // the frame strips have no pictures yet
  FitArtToRatio(devicePixelRatioF());

  sBAD = new SoundPlayer(this);
  sOK = new SoundPlayer(this);
  PlaysThrough(*sOK, *sBAD);
  PopupMenu1 = new QMenu(this);
  Giveup = PopupMenu1->addAction(QString::fromUtf8(texts::kGiveup));
  Hint = PopupMenu1->addAction(QString::fromUtf8(texts::kHint));

  connect(View, &ImageControl::MouseDown, this, &TForm1::ViewMouseDown);
  connect(View, &ImageControl::MouseUp, this, &TForm1::ViewMouseUp);
  Timer1.OnTimer(this, [this] { Timer1Timer(); });
  connect(Giveup, &QAction::triggered, this, [this] { flow_.Pick(MenuItem::kGiveup); });
  connect(Hint, &QAction::triggered, this, [this] { flow_.Pick(MenuItem::kHint); });

  // A sound that cannot be opened ends the building here, before any game is dealt.
  try {
    sBAD->Open(QStringLiteral("bad.wav"));
    sOK->Open(QStringLiteral("ok.wav"));
  } catch (...) {
    // Let the sound output go while the window is still whole: closing an output runs pending
    // events, which must not reach a window that is half taken down.
    sBAD->Close();
    sOK->Close();
    Form1 = nullptr;
    throw;
  }

  // Centred on the screen at the first showing.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect area(QPoint(0, 0), size());
    area.moveCenter(screen->availableGeometry().center());
    move(area.topLeft());
  }

  FormCreate();
}

TForm1::~TForm1() {
  Timer1.SetEnabled(false);
  if (backPainter_.isActive()) backPainter_.end();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
  DealFirstBoard();
  WakeTick();
}

void TForm1::FitArtToRatio(qreal ratio) {
  if (ratio == artRatio_) return;
  const int dpi = DpiForRatio(ratio);
  if (HaiPic.Width() != ScaleForDpi(kCellWidth, dpi) ||
      HaiPic.Height() != ScaleForDpi(kTileHeight, dpi)) {
    HaiPic = PictureStrip::LoadTiles(ratio);
  }
  Image1->SetPicture(FrameStrip("frame_h", QSize(kClientWidth, kFrame), ratio));
  Image2->SetPicture(FrameStrip("frame_v", QSize(kFrame, kBoardHeight), ratio));
  Image3->SetPicture(Image1->Picture());
  Image4->SetPicture(Image2->Picture());
  artRatio_ = ratio;
}

void TForm1::MakeBack(qreal ratio) {
  if (backPainter_.isActive()) backPainter_.end();
  geometry_ = BoardGeometry::ForRatio(ratio);
  QImage& back = Back->Picture();
  back = MakeBoardPicture(geometry_);
  // The same pixels without the ratio, so that every position the renderer draws at is a device
  // pixel. Back's picture is only ever written through this canvas.
  backPixels_ =
      QImage(back.bits(), back.width(), back.height(), back.bytesPerLine(), back.format());
  backPainter_.begin(&backPixels_);
  flow_.Forget();
}

void TForm1::Timer1Timer() {
  // A window moved to a screen of another density, or a first tick: new pictures, drawn afresh.
  // A shown window tells its ratio without touching the heap; one not shown (yet) keeps the ratio
  // of the screen it was built for.
  const QWindow* handle = windowHandle();
  const qreal ratio = handle != nullptr ? handle->devicePixelRatio() : artRatio_;
  if (ratio != artRatio_) FitArtToRatio(ratio);
  if (Back->Picture().isNull() || ratio != geometry_.ratio) MakeBack(ratio);
  flow_.Tick();
}

bool TForm1::DrawChanges(TCell (&board)[kColumns][kRows], BoardChanges& changes) {
  if (changes.whole) {
    const bool vanishing = DrawBoard(backPixels_, backPainter_, HaiPic, board, geometry_);
    View->Present(Back->Picture());
    return vanishing;
  }
  const bool vanishing =
      DrawBoardChanges(backPixels_, backPainter_, HaiPic, board, changes, geometry_);
  QRegion changed;
  for (int i = 0; i < changes.count; ++i)
    changed += ToQRect(changes.shown[i]);
  if (!changed.isEmpty()) View->PresentParts(Back->Picture(), changed);
  return vanishing;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The screen it shows on, and every screen it moves to, may ask for another density: the tick
  // finds out and draws the board afresh for it.
  if (!watchingScreen_ && windowHandle() != nullptr) {
    connect(windowHandle(), &QWindow::screenChanged, this, &TForm1::WakeTick);
    watchingScreen_ = true;
  }
  WakeTick();
}

void TForm1::ViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers /*Shift*/, int X, int Y) {
  flow_.Press(Button == Qt::LeftButton, X, Y, kBaseDpi);  // Qt's logical pixels
}

void TForm1::ViewMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers /*Shift*/, int X, int Y) {
  if (Button != Qt::RightButton || !View->rect().contains(X, Y)) return;
  PopupMenu1->popup(View->mapToGlobal(QPoint(X, Y)));
}

void TForm1::SetTitle(std::string_view text) {
  setWindowTitle(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

int TForm1::ShowOverDialog() {
  Timer1.Rearm();  // its ticks keep the board drawn behind the dialog
  return GameWindow::ShowOverDialog();
}

void TForm1::CloseMainWindow() {
  closed_ = true;
  Timer1.SetEnabled(false);
  close();
}

void TForm1::Pause(int milliseconds) {
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

}  // namespace porune
