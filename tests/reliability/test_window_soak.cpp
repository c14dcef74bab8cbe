// The real main window and its dialogs, with the tick running, played by a long random script:
// presses anywhere on the board with any button, pairs taken, give-ups, hints, and answers to
// the no-moves dialog, over many boards and several windows. After every step the game's
// invariants must hold; the sanitizer build runs the same script under LeakSanitizer.
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <random>

#include "form_fixture.h"
#include "invariants.h"

namespace porune::testing {
namespace {

struct Totals {
  long steps = 0, presses = 0, giveups = 0, hints = 0, answers = 0, ticks = 0, windows = 0;
  long boards = 0, cleared = 0;
};

class Script {
 public:
  Script(std::mt19937& rng, Totals& totals, long budget)
      : rng_(rng), totals_(totals), budget_(budget) {}

  // Plays one window until it closes (the player quit) or the budget of steps is spent.
  // Returns the first broken invariant, or an empty string.
  std::string PlayOneWindow() {
    TForm1 form;
    OverDlg = new TOverDlg(&form);
    HintDlg = new THintDlg(&form);
    form.show();
    ++totals_.windows;
    ++totals_.boards;
    // Each step is queued as a fresh single-shot timer before it runs: a step that opens a modal
    // dialog blocks in its loop, and Qt delivers no timer again whose handler is still running.
    QEventLoop loop;
    std::function<void()> step = [&] {
      if (!broken_.empty() || !form.isVisible() || totals_.steps >= budget_) {
        // A step that runs inside a dialog's loop cannot end the window's loop: that dialog would
        // wait for an answer that no later step gives. So the tick stops first (it opens the
        // no-moves dialog), every open dialog is closed, and the window's loop ends after that.
        form.Timer1.SetEnabled(false);
        for (QDialog* dialog : {static_cast<QDialog*>(OverDlg), static_cast<QDialog*>(HintDlg)}) {
          if (dialog->isVisible()) {
            dialog->close();
            QTimer::singleShot(0, step);
            return;
          }
        }
        loop.quit();
        return;
      }
      QTimer::singleShot(0, step);
      ++totals_.steps;
      const bool wasPlaying = form.GameState == gsPlaying;
      const std::int32_t streak = form.WinStreak;
      Step(form);
      if (!wasPlaying && form.GameState == gsPlaying) ++totals_.boards;
      if (form.WinStreak > streak) ++totals_.cleared;
      if (broken_.empty()) broken_ = BrokenInvariant(form);
    };
    QTimer::singleShot(0, step);
    loop.exec();
    OverDlg = nullptr;
    HintDlg = nullptr;
    return broken_;
  }

 private:
  int Roll(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

  // Input is posted to the windows, as the window system delivers it: it reaches a window through
  // the same modality rules as a player's, and later, from the event loop, never inside a step.
  static void PostClick(QWidget* window, QPoint at, Qt::MouseButton button) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr) return;
    const QPointF global = handle->mapToGlobal(at);
    QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                        button, button, Qt::NoModifier));
    QCoreApplication::postEvent(handle, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        button, Qt::NoButton, Qt::NoModifier));
  }
  static void PostReturn(QWidget* window) {
    QWindow* handle = window->windowHandle();
    if (handle == nullptr) return;
    QCoreApplication::postEvent(handle,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::postEvent(handle,
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
  }
  void Press(TForm1& form, Qt::MouseButton button, int x, int y) {
    PostClick(&form, form.View->mapTo(&form, QPoint(x, y)), button);
    ++totals_.presses;
  }
  static void Click(QWidget* dialog, QWidget* button) {
    PostClick(dialog, button->mapTo(dialog, button->rect().center()), Qt::LeftButton);
  }
  void PressCell(TForm1& form, int x, int y) {
    Press(form, Qt::LeftButton, x * 36 + 1 + Roll(34), y * 46 + 1 + Roll(44));
  }

  // The tiles in play and whether each is selected: what a press can change and a tick cannot.
  static std::vector<int> TilesInPlay(const TForm1& form) {
    std::vector<int> cells;
    for (const auto& column : form.Board) {
      for (const TCell& c : column) {
        cells.push_back(c.State == tsPresent || c.State == tsSelected ? c.State : -1);
      }
    }
    return cells;
  }

  void Step(TForm1& form) {
    // Inside a dialog's loop: press on the board first (the window takes no input then), then
    // answer the dialog.
    if (OverDlg->isVisible() || HintDlg->isVisible()) {
      // A press posted to the board at the last step must not have reached it.
      if (!beforePress_.empty() && TilesInPlay(form) != beforePress_) {
        broken_ = "a press reached the board while a dialog was up";
      }
      beforePress_.clear();
      if (Roll(2) == 0) {
        beforePress_ = TilesInPlay(form);
        Press(form, Qt::LeftButton, Roll(648), Roll(376));
        return;
      }
      if (HintDlg->isVisible()) {
        PostReturn(HintDlg);  // "OK" has the focus
      } else {
        ++totals_.answers;
        const int r = Roll(100);
        if (r < 80) {
          Click(OverDlg, OverDlg->Button1);  // once more
        } else if (r < 90) {
          PostReturn(OverDlg);  // the focused "once more"
        } else if (r < 96) {
          Click(OverDlg, OverDlg->Button2);  // quit
        } else {
          OverDlg->close();  // a close request counts as quitting
        }
      }
      return;
    }
    beforePress_.clear();
    const int r = Roll(1000);
    if (r < 450 && form.GameState == gsPlaying) {
      // Take the pair that the search last found, so that boards are cleared too.
      if (form.HasSelection) PressCell(form, form.SelX, form.SelY);
      PressCell(form, form.HintX1, form.HintY1);
      PressCell(form, form.HintX2, form.HintY2);
    } else if (r < 850) {
      Press(form, Roll(10) == 0 ? Qt::MiddleButton : Qt::LeftButton, Roll(648), Roll(376));
    } else if (r < 860 && !clearing_) {
      ++totals_.giveups;
      form.Giveup->trigger();
    } else if (r < 880) {
      ++totals_.hints;
      form.Hint->trigger();  // a modal dialog: the next steps run inside its loop
    } else {
      ++totals_.ticks;
      form.Timer1Timer();  // extra ticks beside the running timer, so that tiles vanish sooner
    }
    if (form.GameState != gsPlaying) clearing_ = Roll(3) == 0;
  }

  std::mt19937& rng_;
  Totals& totals_;
  long budget_;
  bool clearing_ = false;
  std::vector<int> beforePress_;  // this board is played to the end without giving up
  std::string broken_;
};

TEST(WindowSoak, RandomPlayKeepsEveryInvariant) {
  std::mt19937 rng(20261215);
  Totals totals;
  const long budget = 20000;
  while (totals.steps < budget) {
    Script script(rng, totals, budget);
    const std::string broken = script.PlayOneWindow();
    ASSERT_TRUE(broken.empty()) << broken << " after step " << totals.steps;
  }
  std::printf(
      "window soak: %ld steps, %ld presses, %ld give-ups, %ld hints, %ld dialog answers, "
      "%ld extra ticks, %ld windows, %ld boards dealt, %ld cleared\n",
      totals.steps, totals.presses, totals.giveups, totals.hints, totals.answers, totals.ticks,
      totals.windows, totals.boards, totals.cleared);
  EXPECT_GT(totals.answers, 20);
  EXPECT_GT(totals.windows, 1);
  EXPECT_GT(totals.cleared, 2);
}

}  // namespace
}  // namespace porune::testing
