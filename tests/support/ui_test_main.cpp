// Widget tests run on Qt's offscreen platform with no sound device, from the folder that holds
// the game's sounds (the executable's own folder).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("PULSE_SERVER", "unix:/nonexistent/porune-test");  // no sound server: plays are silent
  QDir::setCurrent(QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath());
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // tests close windows and go on
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
