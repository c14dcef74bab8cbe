#include "unit1.h"

#include <QAction>
#include <QDateTime>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "board_renderer.h"
#include "dialog_layout.h"
#include "hint.h"
#include "image_control.h"
#include "layout.h"
#include "over.h"
#include "sound_player.h"
#include "texts.h"
#include "ui_font.h"

namespace porune {

TForm1* Form1 = nullptr;

namespace {

QImage Resource(const char* path) {
  return QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Game(static_cast<GameHost&>(*this), static_cast<RandomSource&>(*this)),
      HaiPic(PictureStrip::LoadTiles()) {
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
  Image1->SetPicture(Resource(":/assets/frame_h.png"));
  Image2 = new ImageControl(this, 0, kFrame, kFrame, kBoardHeight);
  Image2->SetPicture(Resource(":/assets/frame_v.png"));
  Image3 = new ImageControl(this, 0, kFrame + kBoardHeight, kClientWidth, kFrame);
  Image3->SetPicture(Image1->Picture());
  Image4 = new ImageControl(this, kFrame + kBoardWidth, kFrame, kFrame, kBoardHeight);
  Image4->SetPicture(Image2->Picture());

  sBAD = new SoundPlayer(this);
  sOK = new SoundPlayer(this);
  Timer1 = new QTimer(this);
  Timer1->setInterval(kTickMs);
  PopupMenu1 = new QMenu(this);
  Giveup = PopupMenu1->addAction(QString::fromUtf8(texts::kGiveup));
  Hint = PopupMenu1->addAction(QString::fromUtf8(texts::kHint));

  connect(View, &ImageControl::MouseDown, this, &TForm1::ViewMouseDown);
  connect(View, &ImageControl::MouseUp, this, &TForm1::ViewMouseUp);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(Giveup, &QAction::triggered, this, [this] { GiveupClick(); });
  connect(Hint, &QAction::triggered, this, [this] { HintClick(); });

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
  Timer1->stop();
  if (backPainter_.isActive()) backPainter_.end();
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
  const auto sinceMidnightUtc = QDateTime::currentDateTimeUtc().time().msecsSinceStartOfDay();
  random_.emplace(static_cast<std::uint32_t>(sinceMidnightUtc));
  NewDeal();
  WinStreak = 0;
  Timer1->start();
}

void TForm1::Timer1Timer() {
  QImage& back = Back->Picture();
  if (back.isNull()) {
    back = MakeBoardPicture();
    backPainter_.begin(&back);
  }
  const bool changed = drawnBoard_.Changed(Board);
  const bool vanishing = DrawBoard(back, backPainter_, HaiPic, Board);
  if (changed) View->Present(back);
  if (!vanishing && GameEndPending) ResolveGameEnd();
}

void TForm1::ViewMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers /*Shift*/, int X, int Y) {
  if (Button != Qt::LeftButton) return;
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (PressToCell(X, Y, x, y)) ClickCell(x, y);
}

void TForm1::ViewMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers /*Shift*/, int X, int Y) {
  if (Button != Qt::RightButton || !View->rect().contains(X, Y)) return;
  PopupMenu1->popup(View->mapToGlobal(QPoint(X, Y)));
}

void TForm1::SetTitle(std::string_view text) {
  setWindowTitle(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TForm1::PlayOk() {
  sOK->Play();
}

void TForm1::PlayBad() {
  sBAD->Play();
}

int TForm1::ShowOverDialog() {
  // This runs inside the tick. Qt does not deliver a timer's timeout again while that same
  // timeout is still being handled, so the dialog's loop would see no ticks; re-arming gives
  // it a fresh timer that keeps the board drawn behind the dialog.
  if (Timer1->isActive()) Timer1->start();
  return OverDlg->ShowModal();
}

void TForm1::SetHintLabel(HintLabel label, std::string_view text) {
  HintDlg->SetCaption(label, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TForm1::ShowHintDialog() {
  HintDlg->ShowModal();
}

void TForm1::CloseMainWindow() {
  close();
}

void TForm1::Pause(int milliseconds) {
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

std::int32_t TForm1::Draw() {
  return random_->Draw();
}

}  // namespace porune
