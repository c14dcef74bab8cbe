#include "startup.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "hint.h"
#include "over.h"
#include "sound_player.h"
#include "sound_thread.h"
#include "texts.h"
#include "unit1.h"

namespace porune {
namespace {

constexpr char kNoDisplayHint[] =
    "porune: the game needs a graphical desktop to show its window on.\n"
    "Start it from a desktop session, or on a virtual screen: xvfb-run -a porune\n";

QtMessageHandler previousHandler = nullptr;

// Qt ends the program with abort() when it cannot reach a display, leaving a core dump behind.
// A fatal message here is told plainly instead, and the program ends with exit code 1.
void EndQuietlyOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (previousHandler != nullptr) {
    previousHandler(type == QtFatalMsg ? QtCriticalMsg : type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
  if (type == QtFatalMsg) {
    std::fputs(kNoDisplayHint, stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
}

// No platform chosen and no display named: nothing can show a window, so say so before Qt tries.
bool DisplayUnavailable() {
  return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

OverQuestion* ProgramOverQuestion() {
  return OverDlg;
}

HintQuestion* ProgramHintQuestion() {
  return HintDlg;
}

int RunGame(int argc, char** argv) {
  if (DisplayUnavailable()) {
    std::fputs("porune: no display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n", stderr);
    std::fputs(kNoDisplayHint, stderr);
    return 1;
  }
  previousHandler = qInstallMessageHandler(EndQuietlyOnFatal);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("porune"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png")));

  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>();
  } catch (const SoundError& error) {
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(texts::kGameName),
                    QString::fromUtf8(texts::kSoundOpenFailed) + QStringLiteral("\n\n") +
                        QString::fromLocal8Bit(error.what()),
                    QMessageBox::Ok);
    box.exec();
    return 1;
  }
  OverDlg = new TOverDlg(form.get());
  HintDlg = new THintDlg(form.get());

  form->show();
  const int code = QApplication::exec();

  OverDlg = nullptr;
  HintDlg = nullptr;
  form.reset();
  // A sound server that does not answer holds the sound thread, and the sound library's own
  // teardown at the program's end would wait for it or abort: leave at once instead.
  if (!EndSoundThread()) std::_Exit(code);
  return code;
}

}  // namespace porune
