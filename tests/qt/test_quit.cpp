// Asking the program to end while the no-moves dialog is up counts as quitting. In a program of
// its own: it runs the application's main loop and ends it.
#include <QApplication>
#include <QTimer>

#include "form_fixture.h"

namespace porune::testing {
namespace {

TEST(QuitTest, EndingTheProgramWhileTheNoMovesDialogIsUpAnswersTwo) {
  TOverDlg over;
  int result = mrNone;
  QTimer::singleShot(0, [&] { result = over.ShowModal(); });
  WhenShown when(&over, [] { QCoreApplication::quit(); });
  QTimer::singleShot(10000, [] { QCoreApplication::exit(3); });  // never hang the suite
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(when.done);
  EXPECT_EQ(result, mrCancel);
  EXPECT_FALSE(over.isVisible());
}

}  // namespace
}  // namespace porune::testing
