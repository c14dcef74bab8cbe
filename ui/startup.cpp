/*
 * Runs the desktop program from start to exit: it sets up the application, builds the main window
 * and the two dialogs, and returns the event loop's code. A sound that fails to open ends it with
 * a message box and code 1, before any window is shown.
 */
#include "startup.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <memory>

#include "hint.h"
#include "over.h"
#include "sound_player.h"
#include "unit1.h"

namespace porune {

int RunGame(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("porune"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));

  // Declared after app and so destroyed before it on every return; widgets need a living
  // QApplication.
  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>();
  } catch (const SoundError& error) {
    QMessageBox box(
        QMessageBox::Critical, QStringLiteral("ポルネ"),
        QStringLiteral("効果音のファイルを開けません。\n\n") + QString::fromLocal8Bit(error.what()),
        QMessageBox::Ok);
    box.exec();
    return 1;
  }
  OverDlg = new TOverDlg(form.get());
  HintDlg = new THintDlg(form.get());

  form->show();
  const int code = QApplication::exec();

  // Cleared before the form goes, so that code running during its destruction finds null here.
  OverDlg = nullptr;
  HintDlg = nullptr;
  form.reset();
  return code;
}

}  // namespace porune
