// Asking the program to end while the no-moves dialog is up counts as quitting. In a program of
// its own: once the application has been told to quit, no further modal loop runs.
#include <QCoreApplication>

#include "form_fixture.h"

namespace porune::testing {
namespace {

TEST(QuitTest, EndingTheProgramWhileTheNoMovesDialogIsUpAnswersTwo) {
  TOverDlg over;
  WhenShown when(&over, [] { QCoreApplication::quit(); });
  EXPECT_EQ(over.ShowModal(), mrCancel);
  EXPECT_FALSE(over.isVisible());
}

}  // namespace
}  // namespace porune::testing
