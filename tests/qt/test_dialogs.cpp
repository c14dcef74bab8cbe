// The two dialogs: their results, keys, focus, layout and placement.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "form_fixture.h"
#include "hint.h"
#include "over.h"
#include "support.h"

namespace porune::testing {
namespace {

// Every test gets a newly built pair of dialogs, so focus, position and captions never carry over
// from one test to the next. Within a test the same objects are shown again and again, which the
// focus and placement tests rely on.
class DialogTest : public ::testing::Test {
 protected:
  TOverDlg over;
  THintDlg hint;
};

// Shows `dialog` and runs `act` inside its loop; returns what ShowModal returned.
template <typename Dialog>
int Answer(Dialog& dialog, std::function<void(Dialog&)> act) {
  // The hook has to exist before ShowModal, which does not return until the dialog is closed. So
  // `act` must end by closing the dialog, or the test hangs here.
  WhenShown when(&dialog, [&] { act(dialog); });
  return dialog.ShowModal();
}

void Key(QWidget& dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  // Focus is looked up anew for each key, as a real keyboard would have it: after a Tab, the next
  // key goes to the newly focused button. The dialog itself gets the key only when nothing has
  // focus.
  QWidget* target = QApplication::focusWidget();
  QTest::keyClick(target != nullptr ? target : &dialog, key, modifiers);
}

TEST_F(DialogTest, NoMovesDialogAnswersOneOnlyForPlayAgain) {
  // One way of answering the dialog. Each `act` has to leave it closed, whatever the keys before
  // did.
  struct Case {
    const char* what;
    std::function<void(TOverDlg&)> act;
    int result;
  };
  const Case cases[] = {
      {"もう１回", [](TOverDlg& d) { QTest::mouseClick(d.Button1, Qt::LeftButton); }, mrOk},
      {"終了", [](TOverDlg& d) { QTest::mouseClick(d.Button2, Qt::LeftButton); }, mrCancel},
      {"close request", [](TOverDlg& d) { d.close(); }, mrCancel},
      {"Enter at once", [](TOverDlg& d) { Key(d, Qt::Key_Return); }, mrOk},
      {"Tab then Enter",
       [](TOverDlg& d) {
         // Tab moves the focus from Button1 to Button2, so Return presses Button2 and the answer
         // is mrCancel rather than the mrOk of Return alone.
         Key(d, Qt::Key_Tab);
         Key(d, Qt::Key_Return);
       },
       mrCancel},
      {"Right arrow then Enter",
       [](TOverDlg& d) {
         Key(d, Qt::Key_Right);
         Key(d, Qt::Key_Return);
       },
       mrCancel},
      {"Shift+Enter and Ctrl+Enter do nothing",
       [](TOverDlg& d) {
         // The closing click is on Button2 because plain Return would answer mrOk: if a modified
         // Return pressed Button1, the result would differ and the case would fail. The visibility
         // check avoids clicking a dialog already closed.
         Key(d, Qt::Key_Return, Qt::ShiftModifier);
         Key(d, Qt::Key_Return, Qt::ControlModifier);
         if (d.isVisible()) QTest::mouseClick(d.Button2, Qt::LeftButton);
       },
       mrCancel},
      {"Escape does nothing",
       [](TOverDlg& d) {
         // The reverse choice: an Escape that cancelled would give mrCancel, so the dialog is
         // closed with Button1 and mrOk expected.
         Key(d, Qt::Key_Escape);
         if (d.isVisible()) QTest::mouseClick(d.Button1, Qt::LeftButton);
       },
       mrOk},
  };
  for (const Case& c : cases) {
    // All cases share one dialog, so their order matters: the 終了 case leaves the focus on Button2,
    // and "Enter at once" still expects mrOk, which needs the focus back on Button1.
    EXPECT_EQ(Answer<TOverDlg>(over, c.act), c.result) << c.what;
    EXPECT_FALSE(over.isVisible()) << c.what;
  }
}

TEST_F(DialogTest, FocusIsOnTheFirstButtonAtEveryShowing) {
  for (int showing = 0; showing < 2; ++showing) {
    QWidget* focused = nullptr;
    // The dialog type is spelled out because a lambda cannot be deduced as
    // std::function<void(Dialog&)>. The focus is read inside the loop, while the dialog is still
    // up.
    Answer<TOverDlg>(over, [&](TOverDlg& d) {
      focused = QApplication::focusWidget();
      QTest::mouseClick(d.Button2, Qt::LeftButton);  // leaves the focus on Button2
    });
    EXPECT_EQ(focused, over.Button1) << showing;
  }
}

TEST_F(DialogTest, HintDialogShowsOneBasedNumbersAndAlwaysAnswersTwo) {
  // Captions are set before showing, with two-digit numbers to try the widest case: the board has
  // 18 columns, so "18" is the largest X.
  hint.SetCaption(HintLabel::X1, "18");
  hint.SetCaption(HintLabel::Y1, "8");
  hint.SetCaption(HintLabel::X2, "10");
  hint.SetCaption(HintLabel::Y2, "3");
  EXPECT_EQ(Answer<THintDlg>(hint,
                             [](THintDlg& d) {
                               Key(d, Qt::Key_Escape);
                               Key(d, Qt::Key_Return);
                             }),
            mrCancel);
  EXPECT_EQ(hint.X1->text(), QStringLiteral("18"));
  // The numbers widen to the right and stay clear of the word after them.
  for (const auto& [number, word] :
       {std::pair{hint.X1, hint.Label3}, std::pair{hint.X2, hint.Label4}}) {
    EXPECT_EQ(number->x(), 45);
    // The label must be at least as wide as its text, or the second digit would be cut off.
    // QRect::right() is the last column inside the label, so a value below word->x() means the two
    // share no pixel column.
    EXPECT_GE(number->width(), number->fontMetrics().horizontalAdvance(number->text()));
    EXPECT_LT(number->geometry().right(), word->x());
  }
  for (QLabel* number : {hint.Y1, hint.Y2}) {
    // In a panel 193 wide the last column is 192, so the bound of 191 keeps at least one column
    // free at the right edge. Panel1 serves for both labels, since both panels are 193 wide.
    EXPECT_LE(number->geometry().right(), hint.Panel1->width() - 2);
  }
  hint.SetCaption(HintLabel::X1, "3");
  EXPECT_EQ(hint.X1->text(), QStringLiteral("3")) << "nothing of the previous hint remains";
  EXPECT_EQ(
      Answer<THintDlg>(hint, [](THintDlg& d) { QTest::mouseClick(d.Button1, Qt::LeftButton); }),
      mrCancel);
}

TEST_F(DialogTest, LayoutAndFaces) {
  EXPECT_EQ(over.windowTitle(), QStringLiteral("ポルネ"));
  EXPECT_EQ(over.size(), QSize(231, 138));
  EXPECT_EQ(over.Label1->text(), QStringLiteral("手詰まりです"));
  EXPECT_EQ(over.Label1->font().pixelSize(), 32);
  EXPECT_EQ(over.Label1->geometry(), QRect(30, 22, 177, 33));
  // Measured with the font actually in use, so a substitute font that is too wide fails here even
  // though the geometry is right.
  EXPECT_LE(over.Label1->fontMetrics().horizontalAdvance(over.Label1->text()), 177)
      << "the message fits its label";
  for (QLabel* word : {hint.Label1, hint.Label2, hint.Label3, hint.Label4}) {
    EXPECT_LE(word->fontMetrics().horizontalAdvance(word->text()), word->width());
  }
  EXPECT_EQ(over.Button1->geometry(), QRect(28, 87, 75, 25));
  EXPECT_EQ(over.Button2->geometry(), QRect(126, 87, 75, 25));
  EXPECT_EQ(over.Button1->text(), QStringLiteral("もう１回"));
  EXPECT_EQ(over.Button2->text(), QStringLiteral("終了"));
  EXPECT_EQ(over.Button1->font().pixelSize(), 12);
  // families() gives the names asked for, not the font found, so this holds on a machine without
  // that font too.
  EXPECT_EQ(over.font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));

  EXPECT_EQ(hint.windowTitle(), QStringLiteral("ヒント"));
  EXPECT_EQ(hint.size(), QSize(209, 184));
  EXPECT_TRUE(hint.font().bold());
  EXPECT_EQ(hint.font().pixelSize(), 19);
  EXPECT_EQ(hint.Panel1->geometry(), QRect(8, 8, 193, 57));
  EXPECT_EQ(hint.Panel2->geometry(), QRect(9, 76, 193, 57));
  EXPECT_EQ(hint.Button1->geometry(), QRect(57, 147, 80, 25));
  EXPECT_EQ(hint.Label1->text(), QStringLiteral("横"));
  EXPECT_EQ(hint.Label3->text(), QStringLiteral("縦"));
  // Y1 and Y2 differ by one pixel, 124 against 123. Each is checked on its own, so lining them up
  // would fail.
  EXPECT_EQ(hint.Y1->pos(), QPoint(124, 21));
  EXPECT_EQ(hint.Y2->pos(), QPoint(123, 21));
  EXPECT_EQ(hint.Panel1->focusPolicy(), Qt::NoFocus);

  for (QWidget* dialog : {static_cast<QWidget*>(&over), static_cast<QWidget*>(&hint)}) {
    const auto flags = dialog->windowFlags();
    // The flags are joined, so a single one of them being set is enough to fail. The title hint
    // must stay, leaving a caption bar without buttons.
    EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowContextHelpButtonHint));
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
  }
}

TEST_F(DialogTest, ReappearsWhereItWasLeft) {
  QPoint first;
  Answer<THintDlg>(hint, [&](THintDlg& d) {
    first = d.pos();
    // Moved while it is up, as a user would drag it; the second showing of the same object must
    // then come up at (40, 50) and not be centred again.
    d.move(40, 50);
    QTest::mouseClick(d.Button1, Qt::LeftButton);
  });
  QPoint second;
  Answer<THintDlg>(hint, [&](THintDlg& d) {
    second = d.pos();
    QTest::mouseClick(d.Button1, Qt::LeftButton);
  });
  const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // The halves are whole numbers, 209 / 2 = 104 and 184 / 2 = 92, and center() rounds as well, so
  // a distance of 2 in all is allowed.
  EXPECT_LE((first + QPoint(hint.width() / 2, hint.height() / 2) - centre).manhattanLength(), 2)
      << "the first showing is centred on the screen";
  EXPECT_EQ(second, QPoint(40, 50));
}

}  // namespace
}  // namespace porune::testing
