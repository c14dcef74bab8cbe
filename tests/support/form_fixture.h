// A real main window with both dialogs, built the way start-up builds them, with its tick held
// still so that a test can run ticks one at a time; helpers to read and predict board pixels,
// and to act inside a modal dialog's loop.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <source_location>

#include "board_renderer.h"
#include "hint.h"
#include "image_control.h"
#include "over.h"
#include "support.h"
#include "unit1.h"

namespace porune::testing {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm1>();
    OverDlg = new TOverDlg(form.get());
    HintDlg = new THintDlg(form.get());
    form->Timer1.SetEnabled(false);
  }
  void TearDown() override {
    OverDlg = nullptr;
    HintDlg = nullptr;
    form.reset();
  }

  // One tick, as the timer would deliver it.
  void Tick() { form->Timer1Timer(); }

  const QImage& Shown() const { return form->View->Shown(); }

  // Picture `kind` of the strip drawn through its mask onto the board's green.
  QImage OnGreen(std::int32_t kind) const {
    QImage image(kCellWidth, kTileHeight, QImage::Format_RGB32);
    image.fill(ToQColor(kBoardGreen));
    form->HaiPic.Draw(image, 0, 0, kind);
    return image;
  }

  std::unique_ptr<TForm1> form;
};

// The first pixel row in [firstRow, lastRow] of cell (x, y)'s 36 x 54 rectangle on `shown` that
// differs from `expected` (a 36 x 54 picture), or -1 when all of them agree.
inline int FirstDifferentRow(const QImage& shown, int x, int y, const QImage& expected,
                             int firstRow, int lastRow) {
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int col = 0; col < kCellWidth; ++col) {
      if (shown.pixel(x * kCellWidth + col, y * kCellPitch + row) != expected.pixel(col, row)) {
        return row;
      }
    }
  }
  return -1;
}

inline QImage Inverted(QImage image) {
  image.invertPixels();
  return image;
}

// Handles events until `done` holds, and tells whether it does. The bound is reached only when
// the program is broken, however busy the machine: a test waits for the state it checks, never
// for a time. A wait that reaches it fails the test, naming the place of the wait (whose line
// says what it waited for) and how long it waited.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 30000,
                      std::source_location where = std::source_location::current()) {
  if (QTest::qWaitFor(done, ms)) return true;
  ADD_FAILURE_AT(where.file_name(), static_cast<int>(where.line()))
      << "waited " << ms << " ms for the state this line waits for, and it never came";
  return false;
}

// Runs `action` from inside the loop of whichever dialog comes up next, once it is visible and
// the window system has made it the active window: the way to act on a modal dialog that a tick
// or a menu item opens. A dialog is visible before it is active, and until then it has no focus
// widget and keys sent to it go nowhere; on a busy machine that gap is long.
class WhenShown : public QObject {
 public:
  WhenShown(QWidget* dialog, std::function<void()> action)
      : dialog_(dialog), action_(std::move(action)) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, this, [this] {
      if (done || !dialog_->isVisible() || QApplication::activeWindow() != dialog_) return;
      done = true;
      poll_.stop();
      action_();
    });
    poll_.start();
  }
  bool done = false;

 private:
  QWidget* dialog_;
  std::function<void()> action_;
  QTimer poll_;
};

}  // namespace porune::testing
